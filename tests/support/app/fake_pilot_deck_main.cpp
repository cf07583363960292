#include "fake_pilot_deck_main.h"

#include <stdexcept>

namespace vemo::kairon::pilot_deck::test {

FakePilotDeckMain::FakePilotDeckMain()
{
    addProvide(typeid(IPilotDeckMain));
}

std::vector<std::string> FakePilotDeckMain::journal() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return journal_;
}

std::vector<std::string> FakePilotDeckMain::journalOf(const std::string& name) const
{
    std::vector<std::string> lines;
    for (const std::string& line : journal()) {
        if (line.substr(0, line.find(' ')) == name) lines.push_back(line);
    }
    return lines;
}

boost::optional<ProgressWidgetOptions> FakePilotDeckMain::lastProgressOptions() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return options_;
}

void FakePilotDeckMain::pressCancel()
{
    boost::function<void()> cancel;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (options_) cancel = options_->onCancel;
    }
    note("pressCancel");
    if (cancel) cancel();
}

void FakePilotDeckMain::setMessageBoxAnswer(boost::optional<int> button)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = button;
}

std::vector<MessageBoxRequest> FakePilotDeckMain::boxes() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

void FakePilotDeckMain::showProgressWidget(const std::string& title, ProgressWidgetOptions options)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        options_ = std::move(options);
    }
    note("showProgressWidget " + title);
}

boost::shared_future<int> FakePilotDeckMain::popUpMessageBox(const MessageBoxRequest& request)
{
    boost::optional<int> answer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        boxes_.push_back(request);
        answer = answer_;
    }
    note("popUpMessageBox " + request.title);
    if (!answer) return {};
    boost::promise<int> promise;
    promise.set_value(*answer);
    return promise.get_future().share();
}

MainUpdateEvent& FakePilotDeckMain::updateBeginEvent()
{
    throw std::logic_error("updateBeginEvent is not faked");
}

MainUpdateEvent& FakePilotDeckMain::updateEvent()
{
    throw std::logic_error("updateEvent is not faked");
}

MainUpdateEvent& FakePilotDeckMain::updateEndEvent()
{
    throw std::logic_error("updateEndEvent is not faked");
}

DockWidgetClosedEvent& FakePilotDeckMain::dockWidgetClosedEvent()
{
    throw std::logic_error("dockWidgetClosedEvent is not faked");
}

void FakePilotDeckMain::note(const std::string& line)
{
    std::lock_guard<std::mutex> lock(mutex_);
    journal_.push_back(line);
}

} // namespace vemo::kairon::pilot_deck::test
