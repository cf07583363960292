// What the kinds derive from an area: sills, escape margins, scheduling
// points and overlay labels, including metadata that does not read.
#include "areas/common/area_geometry.h"

#include "areas/common/area_metadata.h"
#include "core/metadata_json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

using features::artifact_provider::ArtifactUsage;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// The arguments are the start point, the end point and half the width, so area(0, 0, 2, 0, 0.5f)
// is 2 long and 1 wide. The usage is ElevatorArea for the escape margin and restricted point tests
// too, so what they expect comes from the geometry and metadata alone.
RectangleArea area(float sx, float sy, float ex, float ey, float halfWidth, core::Metadata metadata = {})
{
    RectangleArea made({sx, sy}, {ex, ey}, halfWidth, ArtifactUsage::ElevatorArea);
    // An explicit id lets the sill test see that a derived rectangle carries its area's id over.
    made.id = 7;
    made.metadata = std::move(metadata);
    return made;
}

// "sx,sy ex,ey hw" of a derived rectangle, "-" for none.
std::string text(const boost::optional<RectangleArea>& rect)
{
    if (!rect) return "-";
    char out[96];
    // %g prints six significant digits, so a float such as 0.4f reads as 0.4 and the rows can
    // compare text exactly despite rounding. A result that is not finite would show up as nan or
    // inf.
    std::snprintf(out, sizeof out, "%g,%g %g,%g %g", rect->rect.startX, rect->rect.startY, rect->rect.endX,
                  rect->rect.endY, rect->rect.halfWidth);
    return out;
}

std::vector<std::string> names(const std::vector<NamedPoint>& points)
{
    std::vector<std::string> out;
    for (const auto& point : points) out.push_back(point.name);
    return out;
}

// Takes the metadata by value and returns it, so calls nest: the inner call sets its key first and
// the outer adds another. Rows for unreadable values skip this helper and give the raw string
// instead.
template <typename T>
core::Metadata with(const char* key, const T& value, core::Metadata metadata = {})
{
    core::setTyped(metadata, key, value);
    return metadata;
}

TEST(AreaGeometry, elevator_sills_follow_width_and_door_type)
{
    // The area runs from x 1 to x 3, so a sill of 0.5 lies outside it: the front from 0.5 to 1,
    // the rear from 3.5 to 3. Each starts at its outer edge, ends at the area's edge and keeps the
    // half width of 0.4.
    const struct {
        const char* label;
        core::Metadata metadata;
        std::string front;
        std::string rear;
    } rows[] = {
        {"no sill width", {}, "-", "-"},
        {"sill width 0", with(area_keys::elevatorSillWidth, 0.0), "-", "-"},
        {"unreadable width", {{area_keys::elevatorSillWidth, "wide\n"}}, "-", "-"},
        {"no door type: front only", with(area_keys::elevatorSillWidth, 0.5), "0.5,1 1,1 0.4", "-"},
        {"door type 1: rear only", with(area_keys::elevatorDoorType, 1, with(area_keys::elevatorSillWidth, 0.5)), "-",
         "3.5,1 3,1 0.4"},
        {"door type 2: both", with(area_keys::elevatorDoorType, 2, with(area_keys::elevatorSillWidth, 0.5)),
         "0.5,1 1,1 0.4", "3.5,1 3,1 0.4"},
        {"door type 7: front only", with(area_keys::elevatorDoorType, 7, with(area_keys::elevatorSillWidth, 0.5)),
         "0.5,1 1,1 0.4", "-"},
        {"unreadable door type: front only",
         with(area_keys::elevatorSillWidth, 0.5, {{area_keys::elevatorDoorType, "[2]\n"}}), "0.5,1 1,1 0.4", "-"},
    };
    for (const auto& row : rows) {
        const ElevatorSills sills = elevatorSills(area(1, 1, 3, 1, 0.4f, row.metadata));
        EXPECT_EQ(text(sills.front), row.front) << row.label;
        EXPECT_EQ(text(sills.rear), row.rear) << row.label;
    }
    // Drawn the other way, the line's start is still the front.
    const auto reversed = elevatorSills(area(3, 1, 1, 1, 0.4f, with(area_keys::elevatorSillWidth, 0.5)));
    EXPECT_EQ(text(reversed.front), "3.5,1 3,1 0.4");
    // A sill takes over the area's id and usage but not its metadata, not even the sill width it
    // was derived from.
    const auto sill = elevatorSills(area(0, 0, 1, 0, 0.4f, with(area_keys::elevatorSillWidth, 0.5))).front;
    EXPECT_EQ(sill->id, 7u);
    EXPECT_EQ(sill->usage, ArtifactUsage::ElevatorArea);
    EXPECT_THAT(sill->metadata, IsEmpty());
}

TEST(AreaGeometry, escape_margin_shrinks_the_area_or_is_none)
{
    // The distance comes off both ends and both sides: 0.2 turns 0 to 2 into 0.2 to 1.8, and the
    // half width 0.5 into 0.3. At 0.5 no width is left, so there is no margin. The huge value is a
    // valid double beyond the range of float.
    const struct {
        const char* label;
        core::Metadata metadata;
        std::string margin;
    } rows[] = {
        {"0.2 of 2 m by 1 m", with(area_keys::escapeDistance, 0.2), "0.2,0 1.8,0 0.3"},
        {"equal to the half width", with(area_keys::escapeDistance, 0.5), "-"},
        {"half the length", with(area_keys::escapeDistance, 1.0), "-"},
        {"missing", {}, "-"},
        {"unreadable", {{area_keys::escapeDistance, "far\n"}}, "-"},
        {"huge", with(area_keys::escapeDistance, 1e300), "-"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(text(escapeMargin(area(0, 0, 2, 0, 0.5f, row.metadata))), row.margin) << row.label;
}

TEST(AreaGeometry, elevator_points_put_defaults_beyond_the_edges_then_the_extra_ones)
{
    core::Metadata both = with(area_keys::elevatorDoorType, 2, with(area_keys::elevatorSchedulingPointDist, 0.5));
    const auto points = elevatorSchedulingPoints(area(1, 1, 3, 1, 0.4f, both));
    // The result is optional and its lists are indexed below, so these checks must end the test
    // before a missing result or point is read.
    ASSERT_TRUE(points);
    ASSERT_EQ(points->front.size(), 1u);
    ASSERT_EQ(points->rear.size(), 1u);
    EXPECT_EQ(points->front[0].name, "Front-1st");
    EXPECT_FLOAT_EQ(points->front[0].point.x(), 0.5f);
    EXPECT_EQ(points->rear[0].name, "Rear-1st");
    EXPECT_FLOAT_EQ(points->rear[0].point.x(), 3.5f);

    // With the default point disabled, the extra points are numbered from 1st.
    core::Metadata extra = with(area_keys::elevatorDisableDefaultSchedulingPoint, true,
                                with(area_keys::elevatorSchedulingPointDist, 0.5));
    writeElevatorPoints(extra, area_keys::elevatorExtraFrontSchedulingPoints, {{0, 2, 0}, {0, 3, 0}});
    writeElevatorPoints(extra, area_keys::elevatorExtraRearSchedulingPoints, {{9, 9, 0}});
    const auto suppressed = elevatorSchedulingPoints(area(1, 1, 3, 1, 0.4f, extra));
    EXPECT_THAT(names(suppressed->front), ElementsAre("Front-1st", "Front-2nd"));
    // The area's line lies at y 1, so a y of 2 shows that Front-1st is the first extra point.
    EXPECT_FLOAT_EQ(suppressed->front[0].point.y(), 2.f);
    // Door type 0: the rear side and its extra points are not shown.
    EXPECT_THAT(suppressed->rear, IsEmpty());

    // Without a readable distance there is no result at all, rather than one with two empty sides.
    EXPECT_FALSE(elevatorSchedulingPoints(area(1, 1, 3, 1, 0.4f, {})));
    EXPECT_FALSE(elevatorSchedulingPoints(area(1, 1, 3, 1, 0.4f, {{area_keys::elevatorSchedulingPointDist, "x"}})));
}

TEST(AreaGeometry, restricted_points_keep_the_stored_order_past_ten)
{
    core::Metadata metadata;
    std::vector<core::Vector2f> stored;
    // Eleven points bring in position 10, which an ordering by text would put before 2. Each x
    // equals its position, so the tenth point must have x 9.
    for (int i = 0; i < 11; ++i) stored.emplace_back(float(i), 0.f);
    writeRestrictedPoints(metadata, stored);
    const auto points = restrictedSchedulingPoints(area(0, 0, 1, 0, 1, metadata));
    EXPECT_THAT(names(points), ElementsAreArray({"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th",
                                                 "10th", "11th"}));
    EXPECT_FLOAT_EQ(points[9].point.x(), 9.f);
    // Readable JSON that holds no points gives an empty list.
    EXPECT_THAT(restrictedSchedulingPoints(area(0, 0, 1, 0, 1, {{area_keys::restrictedSchedulingPoints, "{}"}})),
                IsEmpty());
}

TEST(AreaGeometry, labels_cut_after_fifteen_units_without_splitting_a_pair)
{
    // Lengths count UTF-16 units. The first text has 16, so 15 are kept and " ..." is added;
    // exactly 15 stay whole. The emoji takes units 15 and 16, so a cut at 15 would halve it and
    // the label stops at 14. The byte FF never occurs in UTF-8.
    const struct {
        const char* label;
        std::string text;
        std::wstring shown;
    } rows[] = {
        {"15 whole", "Lift A, block 15", L"Lift A, block 1 ..."},
        {"exactly 15", "Lift A block 15", L"Lift A block 15"},
        {"pair at the cut", "Fourteen chars\xF0\x9F\x98\x80!", L"Fourteen chars ..."},
        {"invalid bytes dropped", "Lift\xFF B", L"Lift B"},
        {"empty", "", L""},
    };
    for (const auto& row : rows) EXPECT_EQ(overlayLabel(row.text), row.shown) << row.label;
}

TEST(AreaGeometry, degenerate_rectangles_give_finite_results)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Start and end coincide, so the line has no direction to extend along; dividing by its zero
    // length would give nan. The sill collapses onto the point and keeps its half width.
    const auto sills = elevatorSills(area(2, 2, 2, 2, 0.4f, with(area_keys::elevatorSillWidth, 0.5)));
    EXPECT_EQ(text(sills.front), "2,2 2,2 0.4");
    // Comparisons with NaN are false, so a check that only rejects margins that are too small
    // would let this one through.
    EXPECT_EQ(text(escapeMargin(area(nan, 0, 2, 0, 0.5f, with(area_keys::escapeDistance, 0.1)))), "-");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
