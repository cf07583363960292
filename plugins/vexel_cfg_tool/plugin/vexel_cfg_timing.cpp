/*
 * Supplies a monotonic millisecond clock and turns elapsed time into a translated label.
 */
#include "vexel_cfg_tool/plugin/vexel_cfg_timing.h"

#include <QCoreApplication>

#include <chrono>

namespace vemo::kairon::pilot_deck {

int64_t VexelCfgTiming::steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString elapsedText(int64_t elapsedMs)
{
    // The division truncates, so 59999 ms still shows "59 s".
    const int64_t seconds = elapsedMs / 1000;
    const int64_t minutes = seconds / 60;
    if (minutes == 0)
        return QCoreApplication::translate("VexelCfgConnectingWidget", "%1 s").arg(seconds);
    // 125000 ms is 125 seconds, shown as "2 m 5 s"; hours are not split off, so 3600000 ms reads
    // "60 m 0 s".
    return QCoreApplication::translate("VexelCfgConnectingWidget", "%1 m %2 s").arg(minutes).arg(seconds % 60);
}

} // namespace vemo::kairon::pilot_deck
