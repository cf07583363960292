/*
 * Binds the position and angular differences to JSON keys of the same names.
 */
#include "core/movement_difference.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::MovementDifference,
                 member("positionDifference", &MovementDifference::positionDifference),
                 member("angularDifference", &MovementDifference::angularDifference))
