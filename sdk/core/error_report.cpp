/*
 * Maps an error's level and message to JSON members of the same names.
 */
#include "core/error_report.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::ErrorReport,
                 member("error_level", &ErrorReport::error_level),
                 member("message", &ErrorReport::message))
