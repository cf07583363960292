/*
 * Ties each member of an entry to its JSON key; changing a key here changes the JSON form itself.
 */
#include "features/location_provider/image_feature_entry.h"

#include "system/codec/json_record.h"

using vemo::features::location_provider::ImageFeatureEntry;

VEMO_JSON_RECORD(ImageFeatureEntry,
                 member("database_id", &ImageFeatureEntry::database_id),
                 member("camera_pose", &ImageFeatureEntry::camera_pose),
                 member("features", &ImageFeatureEntry::features))
