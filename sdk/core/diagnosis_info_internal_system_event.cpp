/*
 * Maps the event code to and from the JSON member "internalSystemEvent".
 */
#include "core/diagnosis_info_internal_system_event.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::DiagnosisInfoInternalSystemEvent,
                 member("internalSystemEvent", &DiagnosisInfoInternalSystemEvent::internalSystemEvent))
