/*
 * Maps the progress report to JSON under its own field names; step, status and error code are
 * signed, the step count and step progress unsigned, and none is interpreted here.
 */
#include "robot_platforms/detail/objects/update_progress.h"

#include "system/codec/json_record.h"

using vemo::robot_platforms::detail::objects::UpdateProgress;

VEMO_JSON_RECORD(UpdateProgress,
                 member("current_step", &UpdateProgress::current_step),
                 member("current_step_name", &UpdateProgress::current_step_name),
                 member("current_step_progress", &UpdateProgress::current_step_progress),
                 member("total_steps", &UpdateProgress::total_steps),
                 member("status", &UpdateProgress::status),
                 member("error_code", &UpdateProgress::error_code))
