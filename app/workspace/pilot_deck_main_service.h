// The main service: the one way commands, host services and plug-ins reach the
// main window (through its shell) without knowing its class: language and
// configuration folder, dock panels, workspace tabs, one progress panel fed
// from any thread, a Yes/No box any thread may ask for, and the callback lists
// of the frame tick and of closing docks.
//
// Threads: a QObject of the GUI thread. Docks, tabs and showProgressWidget on
// the GUI thread; the progress feed, the message box and the lists' connect
// and disconnect from any thread. The message box runs through the installed
// PromptRunner; see prompt_runner.h for how a worker waits on its future.
#pragma once

#include "context/base_service.h"
#include "context/i_context.h"
#include "host_api/workspace/dock_widget_closed_event.h"
#include "host_api/workspace/i_pilot_deck_main.h"
#include "host_api/workspace/main_update_event.h"
#include "workspace/i_frame_tick.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <boost/enable_shared_from_this.hpp>

#include <boost/weak_ptr.hpp>

#include <atomic>
#include <functional>
#include <string>

namespace vemo::kairon::pilot_deck {

class IMainWindowShell;
class ProgressWidget;

class PilotDeckMainService : public QObject,
                             public boost::enable_shared_from_this<PilotDeckMainService>,
                             public context::BaseService<PilotDeckMainService>,
                             public IPilotDeckMain,
                             public IFrameTick {
    Q_OBJECT

public:
    // Builds the robots' connect command that replaces the access-point one.
    using ConnectCommandFactory = std::function<boost::shared_ptr<context::IService>(
        IMainWindowShell& shell, const boost::shared_ptr<context::IContext>& context)>;

    // Reads the language from the context's configuration service; empty
    // context: the application context. Without connectCommand,
    // replaceApConnectCommand changes nothing.
    static boost::shared_ptr<PilotDeckMainService> create(IMainWindowShell& shell,
                                                          boost::shared_ptr<context::IContext> context = {},
                                                          ConnectCommandFactory connectCommand = {});
    PilotDeckMainService(IMainWindowShell& shell, const boost::shared_ptr<context::IContext>& context,
                         ConnectCommandFactory connectCommand);
    ~PilotDeckMainService() override;

    // A stored "language" such as "de" or "pt_BR"; "local", absent or malformed: the system locale.
    const std::string& language() override { return language_; }
    // The program's folder followed by "/conf".
    const std::wstring& configDirectory() override { return configDirectory_; }
    // Area 0 left, 1 right, 2 bottom, any other right.
    void addDockWidget(QWidget* widget, const std::string& title, int area, int minimumWidth,
                       int minimumHeight) override;
    void toggleDockWidget(QWidget* widget) override;
    // The dock-closed list fires with the widget, then panel and widget are deleted.
    void closeDockWidget(QWidget* widget) override;
    void addWorkspaceTab(QWidget* widget, const std::string& title) override;
    void setCurrentWorkspaceTab(QWidget* widget) override;
    // A second panel while one is open is refused (and logged).
    void showProgressWidget(const std::string& title, ProgressWidgetOptions options) override;
    void setProgressError(const std::string& text) override;
    void setProgressSuccess(const std::string& text) override;
    void setProgressStatus(const std::string& text) override;
    void setProgressValue(int value) override;
    void setProgressWarning(const std::string& text) override;
    void closeProgressWidget() override;
    boost::shared_future<int> popUpMessageBox(const MessageBoxRequest& request) override;
    // Needs the context's command manager: drops a registered access-point
    // connect command from it and from the context, then adds, starts and
    // loads a new robots command.
    void replaceApConnectCommand() override;
    QMainWindow* mainWindow() override;
    MainUpdateEvent& updateBeginEvent() override { return updateBegin_; }
    MainUpdateEvent& updateEvent() override { return update_; }
    MainUpdateEvent& updateEndEvent() override { return updateEnd_; }
    DockWidgetClosedEvent& dockWidgetClosedEvent() override { return dockClosed_; }

    // The frame tick's three steps: the Qt signal, then the list. A callback's
    // exception is logged; that list's later callbacks wait for the next frame.
    void emitUpdateBegin() override;
    void emitUpdate() override;
    void emitUpdateEnd() override;

    // The open progress panel; null when none.
    ProgressWidget* progressWidget() const;

signals:
    void progressWidgetStatusChanged(const QString& text);
    void progressWidgetError(const QString& text);
    void progressWidgetSuccess(const QString& text);
    void progressWidgetProgressChanged(int value);
    void progressWidgetClose();
    void messageBoxPopUp();
    void signalPDMainUpdateBegin();
    void signalPDMainUpdate();
    void signalPDMainUpdateEnd();
    void progressWidgetWarning(const QString& text);

public slots:
    void onDockWidgetClosed();
    void onProgressWidgetClose_();
    void onProgressWidgetConfirmed_();
    void onProgressWidgetCanceled_();
    void onMessageBoxPopUp();

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    template <class Event, class... Args>
    void fireGuarded(Event& event, const char* name, Args... args);
    void dropProgressWidget();

    IMainWindowShell& shell_;
    const ConnectCommandFactory connectCommand_;
    // Weak: the context holds this service.
    const boost::weak_ptr<context::IContext> context_;
    std::wstring configDirectory_;
    std::string language_;
    MainUpdateEvent updateBegin_;
    MainUpdateEvent update_;
    MainUpdateEvent updateEnd_;
    DockWidgetClosedEvent dockClosed_;
    QPointer<ProgressWidget> progress_;
    QString progressTitle_;
    boost::function<void()> onCancel_;
    // The pending box: written only by the caller that claimed busy_, read on
    // the GUI thread after the queued signal, released after the answer.
    boost::promise<int> answer_;
    MessageBoxRequest box_;
    std::atomic_flag busy_ = ATOMIC_FLAG_INIT;
};

} // namespace vemo::kairon::pilot_deck
