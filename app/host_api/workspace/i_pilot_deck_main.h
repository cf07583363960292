// The main service: how commands, host services and plug-ins reach the main
// window without knowing its class: docks, tabs, the one progress panel, a
// Yes/No message box any thread can wait for, and the per-frame events. Found
// in the application context by this type. Plug-ins call it by slot position:
// the order is binding, append only.
#pragma once

#include "host_api/workspace/message_box_request.h"

#include <boost/function.hpp>
#include <boost/thread/future.hpp>

#include <cstdint>
#include <string>

class QMainWindow;
class QWidget;

namespace vemo::kairon::pilot_deck {

class MainUpdateEvent;
class DockWidgetClosedEvent;

struct ProgressWidgetOptions {
    int32_t minimumWidth = 400;
    int32_t minimumHeight = 200;
    // The title shows in a large label inside; otherwise as the window title.
    bool frameless = true;
    bool reserved = false;
    // Disables every ancestor of the panel while it is shown.
    bool modal = true;
    double backgroundOpacity = 0.8;
    // Run when the user presses Cancel.
    boost::function<void()> onCancel;
    // Null: the main window.
    QWidget* parent = nullptr;
};

class IPilotDeckMain {
public:
    virtual ~IPilotDeckMain();

    virtual const std::string& language() = 0;
    virtual const std::wstring& configDirectory() = 0;
    // GUI thread; area 0 left, 1 right, 2 bottom, any other right.
    virtual void addDockWidget(QWidget* widget, const std::string& title, int area, int minimumWidth,
                               int minimumHeight) = 0;
    virtual void toggleDockWidget(QWidget* widget) = 0;
    virtual void closeDockWidget(QWidget* widget) = 0;
    virtual void addWorkspaceTab(QWidget* widget, const std::string& title) = 0;
    virtual void setCurrentWorkspaceTab(QWidget* widget) = 0;
    // GUI thread; does nothing while a panel is open.
    virtual void showProgressWidget(const std::string& title, ProgressWidgetOptions options) = 0;
    // These five from any thread.
    virtual void setProgressError(const std::string& text) = 0;
    // Empty: the panel's own success text.
    virtual void setProgressSuccess(const std::string& text) = 0;
    virtual void setProgressStatus(const std::string& text) = 0;
    // Percent.
    virtual void setProgressValue(int value) = 0;
    virtual void closeProgressWidget() = 0;
    // Any thread; the box shows on the GUI thread. The future gives the pressed
    // button (QMessageBox::StandardButton); empty while another box is pending.
    // A worker waits on it with a deadline, never while the GUI thread waits for
    // that worker; on the GUI thread the box runs inside the call. The main
    // service's end breaks the promise (boost::broken_promise).
    virtual boost::shared_future<int> popUpMessageBox(const MessageBoxRequest& request) = 0;
    virtual void replaceApConnectCommand() = 0;
    virtual QMainWindow* mainWindow() = 0;
    virtual MainUpdateEvent& updateBeginEvent() = 0;
    virtual MainUpdateEvent& updateEvent() = 0;
    virtual MainUpdateEvent& updateEndEvent() = 0;
    virtual DockWidgetClosedEvent& dockWidgetClosedEvent() = 0;
    // Any thread: the task ended and its outcome is unknown (a request that was
    // not answered in time may still have been carried out); ends the panel
    // as an error does, in the warning colour.
    virtual void setProgressWarning(const std::string& text) = 0;
};

} // namespace vemo::kairon::pilot_deck
