#include "areas/schedule_area/schedule_area_plugin.h"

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
                  {[](const boost::shared_ptr<ScheduleAreaPlugin>& owner) {
                      return boost::make_shared<ScheduleAreaMapLayer>(owner);
                  }},
                  [](const boost::shared_ptr<IMapEditorView>& view) {
                      return boost::make_shared<RestrictedAreaPainter>(view);
                  }})
{
}

} // namespace vemo::kairon::pilot_deck
