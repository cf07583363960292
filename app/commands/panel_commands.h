// The commands that open the main window's side panels as docks: the robots
// list, the layer settings and the motion strategy. The first press builds
// the panel and adds its dock; every press toggles the dock. The robots and
// layer panels are deleted when their command stops; the motion-strategy
// panel lives with its dock. The shell is borrowed. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"
#include "host_api/commands/row_command.h"
#include "context/application_context.h"
#include "host_api/robots/i_dns_sd_client.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace vemo::kairon::pilot_deck {

class IMainWindowShell;

// How a panel's dock is added (area 0 left, 1 right), and what execute gives
// when the main service is missing.
struct DockPanel {
    const char* title;
    int area;
    int minimumWidth;
    int minimumHeight;
    int withoutMainService;
};

template <class Base>
class DockPanelCommand : public RowCommand<Base> {
public:
    int execute(boost::shared_ptr<IHistoryManager> history) override;

protected:
    DockPanelCommand(const CommandRow& row, const DockPanel& dock, IMainWindowShell* shell, CommandContextPtr context)
        : RowCommand<Base>(row, std::move(context)), dock_(dock), shell_(shell)
    {
    }

    virtual QWidget* makePanel() = 0;
    // Closes and deletes the panel; the next press builds a new one.
    void dropPanel();
    IMainWindowShell* shell() const { return shell_; }

private:
    const DockPanel& dock_;
    IMainWindowShell* const shell_;
    QPointer<QWidget> panel_;
};

// Works before any robot is connected: it is how the user finds one.
class ConnectRobotsCommand : public DockPanelCommand<UncheckableMenuCommandBase<ConnectRobotsCommand>> {
public:
    // dnsSd empty: the DNS-SD library.
    explicit ConnectRobotsCommand(IMainWindowShell* shell,
                                  CommandContextPtr context = context::getApplicationContext(),
                                  std::shared_ptr<IDnsSdClient> dnsSd = nullptr);
    bool isEnabled() override { return true; }

protected:
    QWidget* makePanel() override;
    bool onStop() override;

private:
    const std::shared_ptr<IDnsSdClient> dnsSd_;
};

class DisplaySettingCommand : public DockPanelCommand<UncheckableMapCommandBase<DisplaySettingCommand>> {
public:
    explicit DisplaySettingCommand(IMainWindowShell* shell,
                                   CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return environment().hasWorkspace(); }

protected:
    QWidget* makePanel() override;
    bool onStop() override;
};

class RobotSpeedCommand : public DockPanelCommand<UncheckableMenuCommandBase<RobotSpeedCommand>> {
public:
    explicit RobotSpeedCommand(IMainWindowShell* shell, CommandContextPtr context = context::getApplicationContext());
    bool isEnabled() override { return environment().hasWorkspace(); }
    int execute(boost::shared_ptr<IHistoryManager> history) override;

protected:
    QWidget* makePanel() override;
};

} // namespace vemo::kairon::pilot_deck
