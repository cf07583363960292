#include "core/movement_difference.h"

#include "core/json_record.h"

VEMO_JSON_RECORD(vemo::core::MovementDifference,
                 member("positionDifference", &MovementDifference::positionDifference),
                 member("angularDifference", &MovementDifference::angularDifference))
