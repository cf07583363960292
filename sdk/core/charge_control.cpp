#include "core/charge_control.h"

#include "core/json_record.h"

VEMO_JSON_RECORD(vemo::core::ChargeControl, member("chargeControl", &ChargeControl::chargeControl))
VEMO_JSON_RECORD(vemo::core::ChargeControlStatus,
                 member("chargeControlStatus", &ChargeControlStatus::chargeControlStatus))
