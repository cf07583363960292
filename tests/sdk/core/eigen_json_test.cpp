/*
 * Round-trips Eigen vectors and quaternions through JSON objects with one member per axis, and
 * pins what missing, null or wrongly typed members give.
 */
#include "core/eigen_json.h"

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace vemo::core {
namespace {

using pilotdeck::test::compactJson;

using pilotdeck::test::parseJson;

TEST(EigenJson, vectors_use_one_member_per_axis) {
    EXPECT_EQ(compactJson(R"({"x":1.0,"y":2.5})"), compactJson(toJson(Eigen::Vector2f(1, 2.5f))));
    EXPECT_EQ(compactJson(R"({"x":1,"y":2,"z":3,"w":4})"), compactJson(toJson(Eigen::Vector4i(1, 2, 3, 4))));
    EXPECT_EQ(Eigen::Vector3f(0.1f, 0, -7), fromJson<Eigen::Vector3f>(toJson(Eigen::Vector3f(0.1f, 0, -7))));
    // An integer axis drops the fraction, so 3.7 reads as 3, and the missing y reads as 0.
    EXPECT_EQ(Eigen::Vector3i(3, 0, -2), fromJson<Eigen::Vector3i>(parseJson(R"({"x":3.7,"z":-2})")));
    EXPECT_EQ(Eigen::Vector4f(0, 0, 0, 0), fromJson<Eigen::Vector4f>(Json::Value()));
    EXPECT_THROW(fromJson<Eigen::Vector2i>(parseJson(R"({"x":"1"})")), Json::LogicError);
}

TEST(EigenJson, quaternion_is_x_y_z_w_and_missing_w_reads_as_zero) {
    const Eigen::Quaterniond q(0.5, 0.1, 0.2, 0.3);  // w, x, y, z
    EXPECT_EQ(compactJson(R"({"x":0.1,"y":0.2,"z":0.3,"w":0.5})"), compactJson(toJson(q)));
    // The missing w becomes 0, not the 1 of an identity rotation, so the result need not be a unit
    // quaternion.
    const Eigen::Quaterniond back = fromJson<Eigen::Quaterniond>(parseJson(R"({"x":1})"));
    EXPECT_EQ(1, back.x());
    EXPECT_EQ(0, back.w());
}

} // namespace
} // namespace vemo::core
