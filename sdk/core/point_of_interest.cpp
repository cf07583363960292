#include "core/point_of_interest.h"

#include "core/json_record.h"

VEMO_JSON_RECORD(vemo::core::PointOfInterest,
                 member("id", &PointOfInterest::id),
                 member("pose_entry", &PointOfInterest::pose_entry))
