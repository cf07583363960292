/*
 * Registers the virtual-track commands and their map layer at start-up, and gives the commands the
 * lookups and checks they share. The lookups return empty when a link is missing, and the helpers
 * built on them carry that on instead of failing. Start-up is stricter: it stops with an exception
 * when there is no layer manager. Undo steps are recorded as the registrations succeed, so
 * take-down has what it needs even after a partial start.
 */
#include "tools/virtualtrack/virtual_track_plugin.h"

#include "host_api/commands/i_command_manager.h"
#include "host_api/controller/controller.h"
#include "host_api/commands/robot_answer_wait.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "framework/robot_lines_layer.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/services/i_robot.h"
#include "tools/virtualtrack/move_by_track.h"
#include "tools/virtualtrack/track_commands.h"
#include "host_api/workspace/i_pilot_deck_main.h"
#include "host_api/workspace/i_workspace.h"

#include <QCoreApplication>

#include <boost/make_shared.hpp>

#include <chrono>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr std::chrono::milliseconds waitRoundLength{100};

const RobotLinesStyle trackLayerStyle{VirtualTrackPlugin::layerId,
                                      "Virtual Track",
                                      0xFF00FF00,
                                      VirtualTrackPlugin::selectedArgb,
                                      0.05f,
                                      0.015f,
                                      VirtualTrackPlugin::trackKind,
                                      RobotLinesStyle::Objects::styleLines,
                                      &IRobotData::isVirtualTracksChanged,
                                      &IRobotData::getVirtualTracks};

std::string tr(const char* text)
{
    // The context string has to match the one in the translation files. Without a matching entry
    // Qt returns the source text, so the English wording appears.
    return QCoreApplication::translate("VirtualTrackPlugin", text).toStdString();
}

} // namespace

VirtualTrackPlugin::VirtualTrackPlugin()
    : PluginLifecycle(pluginId, "Kairon Virtual Track"), waitPolicy_(std::make_shared<plugin::RobotWaitPolicy>()),
      answerWait_(defaultAnswerWait)
{
}

VirtualTrackPlugin::~VirtualTrackPlugin() = default;

const RobotLinesStyle& VirtualTrackPlugin::layerStyle()
{
    return trackLayerStyle;
}

boost::shared_ptr<IRobot> VirtualTrackPlugin::selectedRobot() const
{
    const auto manager = findService<IRobotManager>();
    return manager ? manager->getSelectedRobot() : nullptr;
}

std::shared_ptr<IRobotController> VirtualTrackPlugin::robotController() const
{
    const auto robot = selectedRobot();
    return robot ? robot->getController() : nullptr;
}

// The robot handle is released on return and the raw pointer owns nothing, so use it at once and
// look it up again rather than storing it.
IRobotData* VirtualTrackPlugin::robotData() const
{
    const auto robot = selectedRobot();
    return robot ? robot->getRobotData() : nullptr;
}

boost::shared_ptr<IWorkspace> VirtualTrackPlugin::workspace() const
{
    return findService<IWorkspace>();
}

boost::shared_ptr<ILayerManager> VirtualTrackPlugin::layerManager() const
{
    return findService<ILayerManager>();
}

boost::shared_ptr<ICommandManager> VirtualTrackPlugin::commandManager() const
{
    return findService<ICommandManager>();
}

boost::shared_ptr<IPilotDeckMain> VirtualTrackPlugin::mainService() const
{
    return findService<IPilotDeckMain>();
}

// Without a selected robot the data is null and the result has done false. Test done before
// reading blocked, which is false in that case too.
TrackCheck VirtualTrackPlugin::checkTrack(const core::Line& segment) const
{
    return checkTrackObstacle(segment, robotData());
}

void VirtualTrackPlugin::showObstacleWarning() const
{
    const auto main = mainService();
    if (!main) return;
    MessageBoxRequest request;
    request.title = tr("Warning");
    request.text = tr("Virtual track cross or near the obstacle");
    request.yesText = tr("Ok");
    request.showNo = false;
    main->popUpMessageBox(request);
}

// Whole rounds from an integer division, so a remainder is dropped: 250 ms would give 2 rounds of
// 100 ms. It starts from defaultAnswerWait, so setAnswerWait has no effect on awaitReply.
plugin::WaitRounds VirtualTrackPlugin::waitRounds()
{
    return {static_cast<int>(defaultAnswerWait / waitRoundLength), waitRoundLength};
}

void VirtualTrackPlugin::onInitialize()
{
    // Needs the plug-in to be held by a shared pointer already, which is why this cannot move into
    // the constructor.
    const auto self = shared_from_this();
    std::vector<boost::shared_ptr<ICommand>> commands;
    // Generic, so addService receives the pointer with the command's own type while the vector
    // keeps it as a plain ICommand for removal.
    const auto add = [this, &commands](const auto& command) {
        addService(command);
        commands.push_back(command);
    };
    add(boost::make_shared<DrawLineTrackCmd>(self));
    add(boost::make_shared<DrawCurveTrackCmd>(self));
    add(boost::make_shared<SelectTrackCmd>(self));
    add(boost::make_shared<MoveTrackCmd>(self));
    add(boost::make_shared<EraseTrackCmd>(self));
    add(boost::make_shared<ClearTracksCmd>(self));
    add(boost::make_shared<ToggleVirtualTrackWithOACmd>(self));
    add(boost::make_shared<MoveByTrackCmd>(self));
    // Undone latest first: off the command manager, then out of the context.
    addUndoStep("commands", [this, commands] {
        if (const auto manager = commandManager())
            for (const auto& command : commands) manager->removeCommand(command);
    });
    const auto manager = layerManager();
    // The commands are registered by now, but their undo step is already recorded, so this exit
    // leaves nothing without a way back.
    if (!manager) throw std::runtime_error("no layer manager");
    layer_ = boost::make_shared<RobotLinesLayer>(trackLayerStyle, self);
    manager->addLayer(layer_);
    // The step captures its own copy of the layer pointer, so it can still remove the layer once
    // onFinalize has emptied layer_.
    addUndoStep("layer", [this, layer = layer_] {
        if (const auto found = layerManager()) found->removeLayer(layer);
    });
}

void VirtualTrackPlugin::onFinalize()
{
    layer_.reset();
}

} // namespace vemo::kairon::pilot_deck
