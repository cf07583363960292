/*
 * Maps an IMU sample to JSON and, on reading, fills in Euler angles that the input lacks. The
 * record is decoded first, because the fallback needs the quaternion from it.
 */
#include "core/imu.h"

#include "system/codec/json_record.h"

#include <cmath>

using vemo::core::Imu;

// Declares the member list alone; the codec functions are written out below, since decoding has a
// step after the record.
VEMO_JSON_MEMBERS(Imu,
                  member("timestamp", &Imu::timestamp),
                  member("availibilityBitMap", &Imu::availibilityBitMap),
                  member("quaternion", &Imu::quaternion),
                  member("euler_angle", &Imu::eulerAngle).whenPresent(),
                  member("acc", &Imu::acc),
                  member("gyro", &Imu::gyro),
                  member("compass", &Imu::compass),
                  member("raw_acc", &Imu::rawAcc),
                  member("raw_gyro", &Imu::rawGyro),
                  member("raw_compass", &Imu::rawCompass))

namespace {

// Roll, pitch, yaw of the normalised quaternion; a zero quaternion gives zeros.
Eigen::Vector3f eulerOf(const Eigen::Quaterniond& q) {
    const double n = std::sqrt(q.x() * q.x() + q.y() * q.y() + q.z() * q.z() + q.w() * q.w());
    // Guards the divisions below against a zero length.
    if (n == 0) {
        return Eigen::Vector3f::Zero();
    }
    const double x = q.x() / n, y = q.y() / n, z = q.z() / n, w = q.w() / n;
    const double roll = std::atan2(2 * (w * x + y * z), 1 - 2 * (x * x + y * y));
    const double s = 2 * (w * y - z * x);
    // Rounding can push the sine slightly past 1, where asin gives NaN, so from there on the pitch
    // is fixed at a quarter turn with the sine's sign.
    const double pitch = std::fabs(s) >= 1 ? std::copysign(M_PI / 2, s) : std::asin(s);
    const double yaw = std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z));
    return Eigen::Vector3f(static_cast<float>(roll), static_cast<float>(pitch), static_cast<float>(yaw));
}

} // namespace

Json::Value vemo::core::JsonCodec<Imu>::encode(const Imu& value) { return encodeRecord(value); }

Imu vemo::core::JsonCodec<Imu>::decode(const Json::Value& json) {
    Imu imu = decodeRecord<Imu>(json);
    // Angles that came with the sample are kept, even where they disagree with the quaternion.
    if (findMember(json, "euler_angle") == nullptr) {
        imu.eulerAngle = eulerOf(imu.quaternion);
    }
    return imu;
}
