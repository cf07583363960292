/*
 * Ties the event's two fields to their JSON keys; an absent type decodes as 0.
 */
#include "service/auxiliary_event_info.h"

#include "system/codec/json_record.h"

using vemo::service::AuxiliaryEventInfo;

VEMO_JSON_RECORD(AuxiliaryEventInfo,
                 member("type", &AuxiliaryEventInfo::type),
                 member("data", &AuxiliaryEventInfo::data))
