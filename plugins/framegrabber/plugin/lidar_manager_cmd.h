// The "Lidars" button of the host's "File" tab: docks the lidars panel on the
// first execution and shows its dock whenever it is hidden (never hides it).
// Depends on the main service, which the context resolves before starting
// it. Stopping the command closes the panel. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"
#include "context/service_dependency.h"

#include <QPointer>

namespace vemo::kairon::pilot_deck {

class FrameGrabberPlugin;
class IPilotDeckMain;
class LidarsWidget;

class LidarManagerCmd : public UncheckableMenuCommandBase<LidarManagerCmd> {
public:
    static constexpr int dockArea = 0;
    static constexpr int dockMinimumWidth = 125;
    static constexpr int dockMinimumHeight = 75;

    explicit LidarManagerCmd(const boost::shared_ptr<FrameGrabberPlugin>& owner);

    std::string getId() override;
    std::string getName() override;
    bool isInMenu() override { return true; }
    std::string getCategory() override;
    int getMenuOrder() override { return 5; }
    bool isChecked() override { return checked_; }
    void setChecked(const bool& checked) override { checked_ = checked; }
    std::string getIcon(const std::string& key) override;
    // Every key gives "Lidars", translated in the QObject context.
    std::string getText(const std::string& key) override;
    bool isEnabled() override { return true; }
    int getAutoRepeatDelay() override { return 300; }
    int getAutoRepeatInterval() override { return 300; }
    // 1 without the main service.
    int execute(boost::shared_ptr<IHistoryManager> history) override;

    // Null until the first execution and after the panel was closed.
    LidarsWidget* panel() const { return panel_; }
    // Closes the panel's dock, deleting the panel and what its entries opened.
    void closePanel();

protected:
    bool onStop() override;

private:
    boost::shared_ptr<IPilotDeckMain> mainService() const;

    context::ServiceDependency<IPilotDeckMain> main_{"Pilotdeck", false};
    bool checked_ = false;
    QPointer<LidarsWidget> panel_;
};

} // namespace vemo::kairon::pilot_deck
