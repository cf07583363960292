/*
 * Turns one robot data record into label texts in two passes. The first formats the values as the
 * record holds them, with "---" for sentinels and flags that are off; the second overwrites the
 * texts whose report is not in or whose record no longer describes the robot. Map size and scale
 * do not depend on the reports and keep their first text.
 */
#include "main/status_bar_texts.h"

#include "host_api/controller/grid_map/i_map_manager.h"
#include "main/main_window_context.h"
#include "widgets/format_speed_factor.h"


namespace vemo::kairon::pilot_deck {
namespace {

// Compared with the raw field, before the division by ten that makes whole degrees.
constexpr int32_t noTemperature = -999;
constexpr int32_t noQuality = -1;
constexpr int32_t actionPaused = 3;
const QString none = QStringLiteral("---");

} // namespace

StatusBarTexts statusBarTexts(IRobotData& data, const boost::optional<core::ActionStatus>& action, int zoomLevel,
                              const NrvnRobotClientDataModel::Reports& reports)
{
    using features::system_resource::DockingStatus;
    const RobotDeviceStatusInfo& status = data.getRobotDeviceStatus();
    const auto& power = status.powerStatus;
    const core::RectangleF area = data.getExploreMap().getWholeArea();
    StatusBarTexts texts;
    texts.scale = formatSpeedFactor(zoomLevel);
    // Both sides must be positive; an area of 12.5 by 8 gives "12.500x8.000m".
    texts.mapSize = area.width > 0 && area.height > 0
                        ? QString::asprintf("%.3fx%.3fm", double(area.width), double(area.height))
                        : none;
    // A docking status other than these two shows "---".
    texts.dock = power.dockingStatus == DockingStatus::on_dock       ? mainWindowText("On Dock")
                 : power.dockingStatus == DockingStatus::not_on_dock ? mainWindowText("Not on Dock")
                                                                     : none;
    texts.charging = power.isCharging ? mainWindowText("Charging") : none;
    texts.dcIn = power.isDCConnected ? mainWindowText("DC In") : none;
    texts.battery = mainWindowText("Battery: %1%").arg(power.batteryPercentage);
    // The record keeps tenths of a degree.
    texts.temperature = status.boardTemperature == noTemperature
                            ? none
                            : QString::number(status.boardTemperature / 10) + QStringLiteral("\u2103");
    texts.localization = status.localizationQuality == noQuality
                             ? mainWindowText("Localization Quality: ---")
                             : mainWindowText("Localization Quality: %1").arg(status.localizationQuality);
    // The optional is tested before it is read; an action status other than the paused one shows
    // "---".
    texts.action = action && int32_t(*action) == actionPaused ? mainWindowText("Action Paused") : none;
    // The last values, or the empty record of a new connection, are not what the robot is now.
    const bool statusKnown = data.isStatusKnown();
    // Must follow the formatting, since it replaces its results. The two reports count separately:
    // with only the action report in, the action text stays while the device texts become "---".
    if (!statusKnown || !reports.actionStatus) texts.action = none;
    if (!statusKnown || !reports.deviceStatus) {
        texts.temperature = texts.dcIn = texts.charging = texts.dock = none;
        // The label stays and only the number is replaced, giving "Battery: ---%".
        texts.battery = mainWindowText("Battery: %1%").arg(none);
        texts.localization = mainWindowText("Localization Quality: ---");
    }
    return texts;
}

} // namespace vemo::kairon::pilot_deck
