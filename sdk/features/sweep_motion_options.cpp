/*
 * Converts sweep options to JSON and back through one member table; the spacing is optional.
 */
#include "features/sweep_motion_options.h"

#include "system/codec/json_record.h"

using vemo::features::SweepMotionOptions;

VEMO_JSON_RECORD(SweepMotionOptions,
                 member("region_ids", &SweepMotionOptions::region_ids),
                 member("spacing", &SweepMotionOptions::spacing))
