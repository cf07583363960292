// Stands in for the main service: records the progress panel and message box
// calls as journal lines ("showProgressWidget Upload Map", "setProgressValue
// 20", "setProgressError Sync map timeout."), keeps the last panel's options so
// a test can press its Cancel, and answers message boxes from a script (by
// default with the empty future of a main service that has a box open
// already); boxes and progress failures and warnings pass the translation guard. Dock and tab calls join the journal ("addDockWidget Layers area 1
// min 200x300", "toggleDockWidget Layers hidden", "closeDockWidget Layers",
// "addWorkspaceTab Logs", "setCurrentWorkspaceTab Logs"); a closed dock fires
// the dock-closed list with its widget, as the main service does. The fake
// owns no widget. The four callback lists are real. Any thread.
#pragma once

#include "context/base_service.h"
#include "host_api/workspace/dock_widget_closed_event.h"
#include "host_api/workspace/i_pilot_deck_main.h"
#include "host_api/workspace/main_update_event.h"

#include <boost/optional.hpp>

#include <deque>
#include <map>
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
    // The next boxes are answered with these buttons in turn, before the standing answer.
    void queueMessageBoxAnswers(std::vector<int> buttons);
    std::vector<MessageBoxRequest> boxes() const;
    // Before anyone reads it (language() hands out a reference).
    void setLanguage(const std::string& language) { language_ = language; }
    // Whether the dock holding widget is shown; none when no dock holds it.
    boost::optional<bool> dockVisible(QWidget* widget) const;

    const std::string& language() override { return language_; }
    const std::wstring& configDirectory() override { return configDirectory_; }
    void addDockWidget(QWidget* widget, const std::string& title, int area, int minimumWidth,
                       int minimumHeight) override;
    void toggleDockWidget(QWidget* widget) override;
    void closeDockWidget(QWidget* widget) override;
    void addWorkspaceTab(QWidget* widget, const std::string& title) override;
    void setCurrentWorkspaceTab(QWidget* widget) override;
    void showProgressWidget(const std::string& title, ProgressWidgetOptions options) override;
    // Checked by the translation guard as the panel's failure.
    void setProgressError(const std::string& text) override;
    void setProgressSuccess(const std::string& text) override { note("setProgressSuccess " + text); }
    void setProgressStatus(const std::string& text) override { note("setProgressStatus " + text); }
    void setProgressValue(int value) override { note("setProgressValue " + std::to_string(value)); }
    void closeProgressWidget() override { note("closeProgressWidget"); }
    boost::shared_future<int> popUpMessageBox(const MessageBoxRequest& request) override;
    void replaceApConnectCommand() override {}
    QMainWindow* mainWindow() override { return nullptr; }
    MainUpdateEvent& updateBeginEvent() override { return updateBegin_; }
    MainUpdateEvent& updateEvent() override { return update_; }
    MainUpdateEvent& updateEndEvent() override { return updateEnd_; }
    DockWidgetClosedEvent& dockWidgetClosedEvent() override { return dockClosed_; }
    void setProgressWarning(const std::string& text) override;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    struct Dock {
        std::string title;
        bool visible = true;
    };

    void note(const std::string& line);

    mutable std::mutex mutex_;
    std::vector<std::string> journal_;
    boost::optional<ProgressWidgetOptions> options_;
    boost::optional<int> answer_;
    std::deque<int> queuedAnswers_;
    std::vector<MessageBoxRequest> boxes_;
    std::map<QWidget*, Dock> docks_;
    std::map<QWidget*, std::string> tabs_;
    MainUpdateEvent updateBegin_;
    MainUpdateEvent update_;
    MainUpdateEvent updateEnd_;
    DockWidgetClosedEvent dockClosed_;
    std::string language_ = "en_US";
    const std::wstring configDirectory_;
};

} // namespace vemo::kairon::pilot_deck::test
