/*
 * Maps the location report to JSON; an absent key reaches the field's codec as null, so quality
 * becomes 0 and has_event false.
 */
#include "service/auxiliary_location_info.h"

#include "system/codec/json_record.h"

using vemo::service::AuxiliaryLocationInfo;

VEMO_JSON_RECORD(AuxiliaryLocationInfo,
                 member("current_pose", &AuxiliaryLocationInfo::current_pose),
                 member("quality", &AuxiliaryLocationInfo::quality),
                 member("has_event", &AuxiliaryLocationInfo::has_event),
                 member("pose_type", &AuxiliaryLocationInfo::pose_type))
