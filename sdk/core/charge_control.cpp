/*
 * Ties each charge-control word to one JSON member named like the field that holds it.
 */
#include "core/charge_control.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::ChargeControl, member("chargeControl", &ChargeControl::chargeControl))
VEMO_JSON_RECORD(vemo::core::ChargeControlStatus,
                 member("chargeControlStatus", &ChargeControlStatus::chargeControlStatus))
