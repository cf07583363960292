#include "tools/measure/measure_resources.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE names a function of the global namespace.
static void registerMeasureResources()
{
    Q_INIT_RESOURCE(pilotdeck_measure_icons);
}

namespace vemo::kairon::pilot_deck {

void initMeasureResources()
{
    static std::once_flag once;
    std::call_once(once, registerMeasureResources);
}

} // namespace vemo::kairon::pilot_deck
