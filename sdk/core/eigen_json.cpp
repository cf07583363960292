/*
 * Gives the fixed-size vectors and the quaternion one shared JSON form, by looping over the
 * compile-time row count and pairing component i with the i-th axis name. The quaternion goes
 * through its four coefficients.
 */
#include "core/eigen_json.h"

#include "system/codec/json_record.h"

namespace {

// The order matches Eigen's coefficient storage, where a quaternion's w comes last; it also limits
// these templates to four rows.
constexpr const char* AXES[] = {"x", "y", "z", "w"};

template <typename V>
Json::Value encodeAxes(const V& vector) {
    Json::Value out;
    for (Eigen::Index i = 0; i < V::RowsAtCompileTime; ++i) {
        out[AXES[i]] = vemo::core::toJson(vector[i]);
    }
    return out;
}

template <typename V>
V decodeAxes(const Json::Value& json) {
    V vector = V::Zero();
    for (Eigen::Index i = 0; i < V::RowsAtCompileTime; ++i) {
        vector[i] = vemo::core::fromJson<typename V::Scalar>(vemo::core::memberOrNull(json, AXES[i]));
    }
    return vector;
}

} // namespace

#define VEMO_EIGEN_AXES_CODEC(Type)                                                            \
    Json::Value vemo::core::JsonCodec<Type>::encode(const Type& value) { return encodeAxes(value); } \
    Type vemo::core::JsonCodec<Type>::decode(const Json::Value& json) { return decodeAxes<Type>(json); }

VEMO_EIGEN_AXES_CODEC(Eigen::Vector2f)
VEMO_EIGEN_AXES_CODEC(Eigen::Vector3f)
VEMO_EIGEN_AXES_CODEC(Eigen::Vector4f)
VEMO_EIGEN_AXES_CODEC(Eigen::Vector2i)
VEMO_EIGEN_AXES_CODEC(Eigen::Vector3i)
VEMO_EIGEN_AXES_CODEC(Eigen::Vector4i)

Json::Value vemo::core::JsonCodec<Eigen::Quaterniond>::encode(const Eigen::Quaterniond& value) {
    return encodeAxes(value.coeffs());
}

Eigen::Quaterniond vemo::core::JsonCodec<Eigen::Quaterniond>::decode(const Json::Value& json) {
    Eigen::Quaterniond value;
    // The coefficients are stored as read, without normalising, so an object with no members gives
    // the zero quaternion, not the identity.
    value.coeffs() = decodeAxes<Eigen::Vector4d>(json);
    return value;
}
