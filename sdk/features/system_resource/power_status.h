// The robot's power state: supply, docking, charging, battery, sleep and power
// stage. Polled by the controller; plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <cstdint>

namespace vemo::features::system_resource {

enum class SleepMode : int32_t { unknown = 0, awake = 1, waking_up = 2, asleep = 3 };
enum class PowerStage : int32_t { unknown = 0, starting = 1, running = 2, restarting = 3, shutingdown = 4, error = 5 };
enum class DockingStatus : int32_t { unknown = 0, on_dock = 1, not_on_dock = 2 };

struct PowerStatus {
    bool isDCConnected = false;
    DockingStatus dockingStatus = DockingStatus::unknown;
    bool isCharging = false;
    int32_t batteryPercentage = 0;
    SleepMode sleepMode = SleepMode::unknown;
    PowerStage powerStage = PowerStage::unknown;
};

} // namespace vemo::features::system_resource

// The three enumerations are words that never throw: unknown reads as 0 and
// writes as "unknown".
VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::SleepMode)
VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::PowerStage)
VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::DockingStatus)
VEMO_DECLARE_JSON_CODEC(vemo::features::system_resource::PowerStatus)
