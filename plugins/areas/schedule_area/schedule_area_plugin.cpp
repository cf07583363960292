/*
 * Supplies the area template with what is particular to this kind of area (its values, command
 * rows, layer factories and painter factory) and keeps one NeighborReports object in step with the
 * connected robot. A connection runs the template's own handling and then subscribes the reports;
 * a disconnection runs the template's handling and then unsubscribes them. Finalizing drops the
 * subscription and puts a fresh object in place before the template finalizes.
 */
#include "areas/schedule_area/schedule_area_plugin.h"

#include "areas/schedule_area/neighbor_robots_layer.h"
#include "areas/schedule_area/schedule_area_commands.h"
#include "areas/schedule_area/schedule_area_map_layer.h"
#include "areas/schedule_area/schedule_area_painter.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

const AreaKindValues& ScheduleAreaPlugin::values()
{
    static const AreaKindValues row{"pilotdeck.plugin.schedule_area", "Kairon Schedule Area",
                                    features::artifact_provider::ArtifactUsage::RestrictedArea, true,
                                    {AreaLateStep::robotEvents, AreaLateStep::painter, AreaLateStep::layers}};
    return row;
}

ScheduleAreaPlugin::ScheduleAreaPlugin()
    : AreaPlugin({values(), scheduleAreaCommandRows(),
                  {[](const boost::shared_ptr<ScheduleAreaPlugin>& owner) -> boost::shared_ptr<ILayer> {
                       return boost::make_shared<ScheduleAreaMapLayer>(owner);
                   },
                   [](const boost::shared_ptr<ScheduleAreaPlugin>& owner) -> boost::shared_ptr<ILayer> {
                       // The base is constructed before neighbors_, so the list is asked of the
                       // owner when the factory runs, not captured here.
                       return boost::make_shared<NeighborRobotsLayer>(owner->neighbors(), owner->getLayerManager());
                   }},
                  [](const boost::shared_ptr<IMapEditorView>& view) {
                      return boost::make_shared<RestrictedAreaPainter>(view);
                  }}),
      neighbors_(boost::make_shared<NeighborReports>())
{
}

void ScheduleAreaPlugin::onRobotConnected(const boost::shared_ptr<IRobot>& robot)
{
    // With no command manager the event is ignored as a whole: neither the template nor the
    // reports hear of the robot.
    if (!getCommandManager()) return;
    AreaPlugin::onRobotConnected(robot);
    neighbors_->subscribe(getRobotController());
}

void ScheduleAreaPlugin::onRobotDisconnected(const boost::shared_ptr<IRobot>& robot)
{
    if (!getCommandManager()) return;
    AreaPlugin::onRobotDisconnected(robot);
    neighbors_->unsubscribe(robot);
}

void ScheduleAreaPlugin::onFinalize()
{
    // No particular robot is at hand here, so null is passed in its place.
    neighbors_->unsubscribe(nullptr);
    // A fresh list for the next initialize; a batch still on its way finds the old one gone.
    neighbors_ = boost::make_shared<NeighborReports>();
    AreaPlugin::onFinalize();
}

} // namespace vemo::kairon::pilot_deck
