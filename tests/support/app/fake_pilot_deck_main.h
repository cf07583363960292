// Stands in for the main service: records the progress panel and message box
// calls as journal lines ("showProgressWidget Upload Map", "setProgressValue
// 20", "setProgressError Sync map timeout."), keeps the last panel's options so
// a test can press its Cancel, and answers message boxes from a script (by
// default with the empty future of a main service that has a box open
// already). The docks, tabs and events are not faked. Any thread.
#pragma once

#include "context/base_service.h"
#include "workspace/i_pilot_deck_main.h"

#include <boost/optional.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class FakePilotDeckMain : public context::BaseService<FakePilotDeckMain>, public IPilotDeckMain {
public:
    FakePilotDeckMain();

    std::vector<std::string> journal() const;
    // Lines whose call name (first word) is name.
    std::vector<std::string> journalOf(const std::string& name) const;
    // The options of the last panel shown.
    boost::optional<ProgressWidgetOptions> lastProgressOptions() const;
    // Runs the last panel's cancel action, as its Cancel button does.
    void pressCancel();
    // Every box is answered at once with this button; none: no answer handle.
    void setMessageBoxAnswer(boost::optional<int> button);
    std::vector<MessageBoxRequest> boxes() const;
    // Before anyone reads it (language() hands out a reference).
    void setLanguage(const std::string& language) { language_ = language; }

    const std::string& language() override { return language_; }
    const std::wstring& configDirectory() override { return configDirectory_; }
    void addDockWidget(QWidget*, const std::string&, int, int, int) override {}
    void toggleDockWidget(QWidget*) override {}
    void closeDockWidget(QWidget*) override {}
    void addWorkspaceTab(QWidget*, const std::string&) override {}
    void setCurrentWorkspaceTab(QWidget*) override {}
    void showProgressWidget(const std::string& title, ProgressWidgetOptions options) override;
    void setProgressError(const std::string& text) override { note("setProgressError " + text); }
    void setProgressSuccess(const std::string& text) override { note("setProgressSuccess " + text); }
    void setProgressStatus(const std::string& text) override { note("setProgressStatus " + text); }
    void setProgressValue(int value) override { note("setProgressValue " + std::to_string(value)); }
    void closeProgressWidget() override { note("closeProgressWidget"); }
    boost::shared_future<int> popUpMessageBox(const MessageBoxRequest& request) override;
    void replaceApConnectCommand() override {}
    QMainWindow* mainWindow() override { return nullptr; }
    // Not faked: they throw std::logic_error.
    MainUpdateEvent& updateBeginEvent() override;
    MainUpdateEvent& updateEvent() override;
    MainUpdateEvent& updateEndEvent() override;
    DockWidgetClosedEvent& dockWidgetClosedEvent() override;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    void note(const std::string& line);

    mutable std::mutex mutex_;
    std::vector<std::string> journal_;
    boost::optional<ProgressWidgetOptions> options_;
    boost::optional<int> answer_;
    std::vector<MessageBoxRequest> boxes_;
    std::string language_ = "en_US";
    const std::wstring configDirectory_;
};

} // namespace vemo::kairon::pilot_deck::test
