/*
 * Ties the JSON keys of a tag-based pose to its members.
 */
#include "core/visual_tag_pose.h"

#include "system/codec/json_record.h"

VEMO_JSON_RECORD(vemo::core::VisualTagPose,
                 member("pose", &VisualTagPose::pose),
                 member("tagIds", &VisualTagPose::tagIds))
