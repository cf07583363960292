/*
 * Keeps two dock objects per view, one for the home dock and one for the others, and refills both
 * when the robot data flags a home dock change. Each object is handed to the base class and also
 * kept in pairs_, where update finds it by role, so both removal overrides clear pairs_ before
 * calling the base.
 */
#include "layers/home_dock_layer.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "layers/layer_manager_service.h"

namespace vemo::kairon::pilot_deck {
namespace {

// The dock size is kept in single precision.
constexpr double dockLength = static_cast<double>(0.46f);

} // namespace

HomeDockLayer::HomeDockLayer(boost::shared_ptr<context::IContext> context)
    : HostLayer(layerId, "Home Dock", std::move(context))
{
}

void HomeDockLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    const auto manager = layerManager();
    // Without a manager no pair is stored, and update then returns early for this view.
    if (!manager) return;
    Pair pair{manager->createHomeDocksObject(frontEnd), manager->createHomeDocksObject(frontEnd)};
    holdObject(pair.home);
    holdObject(pair.docks);
    pairs_[frontEnd] = std::move(pair);
}

void HomeDockLayer::update(IRobotData* data, FrontEnd* frontEnd)
{
    const auto pair = pairs_.find(frontEnd);
    if (!data || pair == pairs_.end() || !data->isHomeDockChanged()) return;
    const boost::optional<core::HomeDesc> home = data->getHomeDockDesc();
    std::vector<core::HomeDesc> homes;
    if (home) homes.push_back(*home);
    std::vector<core::HomeDesc> docks;
    for (const core::PoseEntry& entry : data->getHomeDocks()) {
        // Names decide what counts as the home dock; without a home description nothing is skipped
        // and all listed docks turn orange.
        if (home && entry.name == home->name) continue;
        docks.push_back(core::HomeDesc{entry.pose, dockLength, {}});
    }
    // Both lists are passed on even when empty, which clears docks that are gone.
    pair->second.home->setHomeDocks(homes, homeColour);
    pair->second.docks->setHomeDocks(docks, dockColour);
}

void HomeDockLayer::removeRobotObjects(FrontEnd* frontEnd)
{
    pairs_.erase(frontEnd);
    HostLayer::removeRobotObjects(frontEnd);
}

void HomeDockLayer::clearObjects()
{
    pairs_.clear();
    HostLayer::clearObjects();
}

} // namespace vemo::kairon::pilot_deck
