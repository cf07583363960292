// JSON form of the small Eigen vectors and the quaternion: one member per
// component, "x", "y", "z", "w" in order; a missing member reads as 0.
#pragma once

#include "system/codec/json_codec.h"

#include <Eigen/Core>
#include <Eigen/Geometry>

VEMO_DECLARE_JSON_CODEC(Eigen::Vector2f)
VEMO_DECLARE_JSON_CODEC(Eigen::Vector3f)
VEMO_DECLARE_JSON_CODEC(Eigen::Vector4f)
VEMO_DECLARE_JSON_CODEC(Eigen::Vector2i)
VEMO_DECLARE_JSON_CODEC(Eigen::Vector3i)
VEMO_DECLARE_JSON_CODEC(Eigen::Vector4i)
VEMO_DECLARE_JSON_CODEC(Eigen::Quaterniond)  // x, y, z, w; no "w" reads as w = 0
