/*
 * Turns the calls made on the main service into journal lines and keeps the state a test asks
 * about later: panel options, boxes, docks and tabs. One mutex guards all of it. Methods change
 * state under the lock, release it, then write their line through note(), which locks again.
 * Cancel actions, guard checks and dock-closed listeners run without the lock, so they may call
 * back into this object.
 */
#include "fake_pilot_deck_main.h"

#include "support/app/translation_guard.h"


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
    // Works on the copy from journal(), so no lock is held here. The whole first word must match:
    // "setProgressValue 20" is found by "setProgressValue" but not by "setProgress". A line
    // without a space is compared as a whole.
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
    // The action is copied out so that it can run unlocked; it may well close the panel, which
    // writes to the journal. Closing the panel doesn't clear the options, so the last action can
    // still be run afterwards.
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

void FakePilotDeckMain::queueMessageBoxAnswers(std::vector<int> buttons)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces answers still waiting from an earlier call instead of adding to them.
    queuedAnswers_.assign(buttons.begin(), buttons.end());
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

void FakePilotDeckMain::setProgressError(const std::string& text)
{
    // Journaled before the guard looks at the text, so the line is there whatever the check finds.
    note("setProgressError " + text);
    checkProgressFailure(QString::fromStdString(text));
}

void FakePilotDeckMain::setProgressWarning(const std::string& text)
{
    note("setProgressWarning " + text);
    checkProgressFailure(QString::fromStdString(text));
}

boost::optional<bool> FakePilotDeckMain::dockVisible(QWidget* widget) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = docks_.find(widget);
    if (found == docks_.end()) return boost::none;
    return found->second.visible;
}

void FakePilotDeckMain::addDockWidget(QWidget* widget, const std::string& title, int area, int minimumWidth,
                                      int minimumHeight)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Adding a widget again replaces its entry and makes it visible.
        docks_[widget] = Dock{title, true};
    }
    note("addDockWidget " + title + " area " + std::to_string(area) + " min " + std::to_string(minimumWidth) + "x" +
         std::to_string(minimumHeight));
}

void FakePilotDeckMain::toggleDockWidget(QWidget* widget)
{
    std::string line;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = docks_.find(widget);
        // A widget without a dock changes nothing and leaves no line in the journal.
        if (found == docks_.end()) return;
        found->second.visible = !found->second.visible;
        line = "toggleDockWidget " + found->second.title + (found->second.visible ? " shown" : " hidden");
    }
    note(line);
}

void FakePilotDeckMain::closeDockWidget(QWidget* widget)
{
    std::string title;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = docks_.find(widget);
        if (found == docks_.end()) return;
        // Copied before the erase destroys the entry, since the journal line needs it.
        title = found->second.title;
        docks_.erase(found);
    }
    note("closeDockWidget " + title);
    // Fired last: listeners already find the dock gone and its line in the journal.
    dockClosed_.fire(widget);
}

void FakePilotDeckMain::addWorkspaceTab(QWidget* widget, const std::string& title)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tabs_[widget] = title;
    }
    note("addWorkspaceTab " + title);
}

void FakePilotDeckMain::setCurrentWorkspaceTab(QWidget* widget)
{
    std::string title;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = tabs_.find(widget);
        // An unknown tab is still journaled, as "(unknown)", so the call shows up in a test.
        title = found != tabs_.end() ? found->second : "(unknown)";
    }
    note("setCurrentWorkspaceTab " + title);
}

boost::shared_future<int> FakePilotDeckMain::popUpMessageBox(const MessageBoxRequest& request)
{
    boost::optional<int> answer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        boxes_.push_back(request);
        answer = answer_;
        // Queued answers go first and are used up, the standing one stays: with 1 and 2 queued and
        // 3 standing, four boxes get 1, 2, 3, 3.
        if (!queuedAnswers_.empty()) {
            answer = queuedAnswers_.front();
            queuedAnswers_.pop_front();
        }
    }
    note("popUpMessageBox " + request.title);
    checkShownBox(QString::fromStdString(request.title), QString::fromStdString(request.text));
    // This future has no shared state, so callers must check valid() before they wait on it or
    // read it.
    if (!answer) return {};
    boost::promise<int> promise;
    // Set before the future is handed out, so get() returns at once; the result outlives the local
    // promise.
    promise.set_value(*answer);
    return promise.get_future().share();
}

void FakePilotDeckMain::note(const std::string& line)
{
    // The mutex isn't recursive, so callers must have released it before they come here.
    std::lock_guard<std::mutex> lock(mutex_);
    journal_.push_back(line);
}

} // namespace vemo::kairon::pilot_deck::test
