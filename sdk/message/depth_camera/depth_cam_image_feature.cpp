/*
 * Writes one camera's captured bytes beside its name as a two-member object, and reads them back.
 */
#include "message/depth_camera/depth_cam_image_feature.h"

#include "system/codec/json_record.h"

using vemo::message::depth_camera::DepthCamImageFeature;

VEMO_JSON_RECORD(DepthCamImageFeature,
                 member("cameraDesp", &DepthCamImageFeature::cameraDesp),
                 member("depthData", &DepthCamImageFeature::depthData))
