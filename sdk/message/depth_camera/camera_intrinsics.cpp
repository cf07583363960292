/*
 * Stores the four lens numbers as members of one flat object, each under its field's name.
 */
#include "message/depth_camera/camera_intrinsics.h"

#include "system/codec/json_record.h"

using vemo::message::depth_camera::CameraIntrinsics;

VEMO_JSON_RECORD(CameraIntrinsics,
                 member("fx", &CameraIntrinsics::fx), member("fy", &CameraIntrinsics::fy),
                 member("cx", &CameraIntrinsics::cx), member("cy", &CameraIntrinsics::cy))
