/*
 * Binds the two minute intervals and the reset flag to JSON keys spelled exactly like the fields.
 */
#include "core/navcore_shutdown_param.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::NavcoreShutdownParam,
                 member("restartTimeIntervalMinute", &NavcoreShutdownParam::restartTimeIntervalMinute),
                 member("shutdownTimeIntervalMinute", &NavcoreShutdownParam::shutdownTimeIntervalMinute),
                 member("resetShutdownRestartTimeInterval", &NavcoreShutdownParam::resetShutdownRestartTimeInterval))
