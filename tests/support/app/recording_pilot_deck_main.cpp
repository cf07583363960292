/*
 * Journals calls on the main window and lets a test play the user, by pressing cancel or by
 * choosing a message box's answer beforehand. One mutex guards the journal, the last progress
 * options, the boxes and the answer, and the getters return copies, so calls may come from several
 * threads. note() takes that mutex itself, so callers must have released it first.
 */
#include "recording_pilot_deck_main.h"

#include <stdexcept>

namespace vemo::kairon::pilot_deck::test {

RecordingPilotDeckMain::RecordingPilotDeckMain()
{
    addProvide(typeid(IPilotDeckMain));
}

std::vector<std::string> RecordingPilotDeckMain::journal() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return journal_;
}

std::vector<std::string> RecordingPilotDeckMain::journalOf(const std::string& name) const
{
    std::vector<std::string> lines;
    for (const std::string& line : journal()) {
        // Compares the first word: "popUpMessageBox Save map" matches "popUpMessageBox". In a line
        // without a space, such as "pressCancel", find gives npos and substr takes the whole line.
        if (line.substr(0, line.find(' ')) == name) lines.push_back(line);
    }
    return lines;
}

boost::optional<ProgressWidgetOptions> RecordingPilotDeckMain::lastProgressOptions() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return options_;
}

void RecordingPilotDeckMain::pressCancel()
{
    boost::function<void()> cancel;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied here and called after the unlock, because a callback that shows another progress
        // widget would otherwise lock the same mutex twice.
        if (options_) cancel = options_->onCancel;
    }
    note("pressCancel");
    if (cancel) cancel();
}

void RecordingPilotDeckMain::setMessageBoxAnswer(boost::optional<int> button)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = button;
}

std::vector<MessageBoxRequest> RecordingPilotDeckMain::messageBoxes() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

void RecordingPilotDeckMain::showProgressWidget(const std::string& title, ProgressWidgetOptions options)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        options_ = std::move(options);
    }
    note("showProgressWidget " + title);
}

boost::shared_future<int> RecordingPilotDeckMain::popUpMessageBox(const MessageBoxRequest& request)
{
    boost::optional<int> answer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        boxes_.push_back(request);
        answer = answer_;
    }
    note("popUpMessageBox " + request.title);
    // With no answer set the future has no shared state: valid() is false, and get() throws
    // instead of waiting.
    if (!answer) return {};
    boost::promise<int> promise;
    // The future is ready before the caller sees it. The answer stays set for later boxes.
    promise.set_value(*answer);
    return promise.get_future().share();
}

MainUpdateEvent& RecordingPilotDeckMain::updateBeginEvent()
{
    throw std::logic_error("updateBeginEvent is not faked");
}

MainUpdateEvent& RecordingPilotDeckMain::updateEvent()
{
    throw std::logic_error("updateEvent is not faked");
}

MainUpdateEvent& RecordingPilotDeckMain::updateEndEvent()
{
    throw std::logic_error("updateEndEvent is not faked");
}

DockWidgetClosedEvent& RecordingPilotDeckMain::dockWidgetClosedEvent()
{
    throw std::logic_error("dockWidgetClosedEvent is not faked");
}

void RecordingPilotDeckMain::note(const std::string& line)
{
    std::lock_guard<std::mutex> lock(mutex_);
    journal_.push_back(line);
}

} // namespace vemo::kairon::pilot_deck::test
