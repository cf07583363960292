/*
 * Maps the update offer to JSON under its own field names; the release date is a string like the
 * rest and is not parsed here.
 */
#include "robot_platforms/detail/objects/update_info.h"

#include "system/codec/json_record.h"

using vemo::robot_platforms::detail::objects::UpdateInfo;

VEMO_JSON_RECORD(UpdateInfo,
                 member("current_version", &UpdateInfo::current_version),
                 member("new_version", &UpdateInfo::new_version),
                 member("new_version_change_log", &UpdateInfo::new_version_change_log),
                 member("new_version_release_date", &UpdateInfo::new_version_release_date))
