// The "Measure Tool" button of the "Diagnosis" tab: opens the measuring form
// in a dock on the right at the first click, then shows or hides that dock.
// Enabled while a robot is connected. Stopping the command closes the dock,
// which deletes the form. GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"

#include <QPointer>

#include <boost/weak_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class IPilotDeckMain;
class MeasurePlugin;
class MeasureToolWidget;

class MeasureToolCmd : public UncheckableMenuCommandBase<MeasureToolCmd> {
public:
    static constexpr const char* commandId = "pilotdeck.plugin.measure.measure_tool_cmd";

    explicit MeasureToolCmd(const boost::shared_ptr<MeasurePlugin>& owner);
    ~MeasureToolCmd() override;

    std::string getId() override { return commandId; }
    std::string getName() override { return "Measure Tool"; }
    bool isInMenu() override { return true; }
    std::string getCategory() override { return "Diagnosis"; }
    int getMenuOrder() override { return 21; }
    std::string getIcon(const std::string&) override { return "res/images/icons/MeasureTool.png"; }
    // Every key gives the button text.
    std::string getText(const std::string& key) override;
    bool isEnabled() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;

    // Null before the first execution and after the stop.
    MeasureToolWidget* form() const;

protected:
    bool onStop() override;

private:
    boost::shared_ptr<MeasurePlugin> plugin();

    QPointer<MeasureToolWidget> form_;
    // The main service holding the form's dock: a stop hook may not ask the context.
    boost::weak_ptr<IPilotDeckMain> dockOwner_;
};

} // namespace vemo::kairon::pilot_deck
