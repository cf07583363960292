/*
 * Converts one health-report error to JSON and back through one member table.
 */
#include "features/system_resource/base_error.h"

#include "system/codec/json_record.h"

using vemo::features::system_resource::BaseError;

// The last two members are marked whenPresent(), so an error sent without them stays distinct from
// one that sends 0.
VEMO_JSON_RECORD(BaseError,
                 member("id", &BaseError::id),
                 member("errorCode", &BaseError::errorCode),
                 member("level", &BaseError::level),
                 member("component", &BaseError::component),
                 member("componentErrorCode", &BaseError::componentErrorCode),
                 member("message", &BaseError::message),
                 member("componentErrorType", &BaseError::componentErrorType).whenPresent(),
                 member("componentErrorDeviceId", &BaseError::componentErrorDeviceId).whenPresent())
