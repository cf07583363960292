/*
 * Pins down the exact text under which each area setting is stored in the metadata, and how the
 * point lists are read back. A table holds one row per key with a writer, the expected text and a
 * reader, and the first test matches it against the product's own key list in both directions. The
 * helpers build the readers for that table. The later tests feed hand-written lists to the two
 * point readers, starting from an output that already holds a point, so that a replaced, extended
 * or untouched output can be told apart.
 */
#include "areas/common/area_metadata.h"

#include "core/metadata_json.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vemo::kairon::pilot_deck {
namespace {

using core::Location;
using core::Metadata;
using core::Vector2f;

// Builds a reader for one table row. The expected value is captured by copy because the returned
// function outlives this call. A failed read counts as a mismatch, so a default that happens to
// equal the expected value can't pass.
template <class T>
std::function<bool(const Metadata&, const char*)> readsTyped(T expected)
{
    return [expected](const Metadata& m, const char* key) {
        T value{};
        return core::getTyped(m, key, value) && value == expected;
    };
}

// Compares x, y and z exactly, with no tolerance. The sizes are checked first, since the loop
// indexes both lists by the length of the first.
bool sameLocations(const std::vector<Location>& a, const std::vector<Location>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
    return true;
}

std::function<bool(const Metadata&, const char*)> readsElevator(std::vector<Location> expected)
{
    return [expected](const Metadata& m, const char* key) {
        // Starts with a stray point, so a reader that appended to the list would be caught. For
        // the empty rear list this also shows that a successful read clears what was there.
        std::vector<Location> points{{9, 9, 9}};
        return readElevatorPoints(m, key, points) && sameLocations(points, expected);
    };
}

TEST(AreaMetadata, every_key_is_stored_in_its_exact_text_and_reads_back)
{
    struct Row {
        const char* key;
        std::function<void(Metadata&, const char*)> write;
        // Compared character by character, including the line feed at the end of JSON values.
        const char* text;
        std::function<bool(const Metadata&, const char*)> readBack;
    };
    const Row rows[] = {
        {area_keys::restrictedRobotsNumberLimit, [](Metadata& m, const char* k) { core::setTyped(m, k, int32_t{2}); },
         "2\n", readsTyped<int32_t>(2)},
        // A point is a float widened to double.
        {area_keys::restrictedSchedulingPoints,
         [](Metadata& m, const char*) { writeRestrictedPoints(m, {Vector2f(0.2f, -1.5f)}); },
         "[{\"x\":0.2,\"y\":-1.5}]\n",
         [](const Metadata& m, const char*) {
             // Compared as floats without tolerance: 0.2 in the text must come back as the very
             // float 0.2f that was written.
             std::vector<Vector2f> points;
             return readRestrictedPoints(m, points) && points == std::vector<Vector2f>{Vector2f(0.2f, -1.5f)};
         }},
        {area_keys::elevatorId, [](Metadata& m, const char* k) { m[k] = "A1"; }, "A1",
         [](const Metadata& m, const char* k) { return m.at(k) == "A1"; }},
        {area_keys::elevatorSillWidth, [](Metadata& m, const char* k) { core::setTyped(m, k, 0.5f); }, "0.5\n",
         readsTyped(0.5f)},
        {area_keys::elevatorSchedulingPointDist, [](Metadata& m, const char* k) { core::setTyped(m, k, 1.5f); },
         "1.5\n", readsTyped(1.5f)},
        {area_keys::elevatorDepthValidHalfAngle, [](Metadata& m, const char* k) { core::setTyped(m, k, 0.2f); },
         "0.2\n", readsTyped(0.2f)},
        {area_keys::elevatorDisableDefaultSchedulingPoint,
         [](Metadata& m, const char* k) { core::setTyped(m, k, true); }, "true\n", readsTyped(true)},
        {area_keys::elevatorDoorType, [](Metadata& m, const char* k) { core::setTyped(m, k, int32_t{2}); }, "2\n",
         readsTyped<int32_t>(2)},
        // Elevator points are rounded to hundredths.
        {area_keys::elevatorExtraFrontSchedulingPoints,
         [](Metadata& m, const char* k) { writeElevatorPoints(m, k, {{1.234, -5.678, 3}, {0.5, 2, 0}}); },
         "[[1.23,-5.68],[0.5,2.0]]\n", readsElevator({{1.23, -5.68, 0}, {0.5, 2, 0}})},
        {area_keys::elevatorExtraRearSchedulingPoints, [](Metadata& m, const char* k) { writeElevatorPoints(m, k, {}); },
         "null\n", readsElevator({})},
        {area_keys::escapeDistance, [](Metadata& m, const char* k) { core::setTyped(m, k, 0.1f); },
         "0.1\n", readsTyped(0.1f)},
        {area_keys::dangerousAreaType, [](Metadata& m, const char* k) { core::setTyped(m, k, int32_t{1}); }, "1\n",
         readsTyped<int32_t>(1)},
        {area_keys::maxLineSpeed, [](Metadata& m, const char* k) { core::setTyped(m, k, 0.4f); },
         "0.4\n", readsTyped(0.4f)},
    };
    // Driven by the product's key list, so a key added there without a row here fails at the
    // ASSERT below. The size check after the loop covers the opposite case, a row whose key is no
    // longer listed.
    for (const AreaMetadataKey& entry : areaMetadataKeys) {
        SCOPED_TRACE(entry.key);
        const Row* row = nullptr;
        // The keys are compared as strings, because comparing two const char pointers would
        // compare addresses.
        for (const Row& candidate : rows)
            if (std::string(candidate.key) == entry.key) row = &candidate;
        ASSERT_NE(row, nullptr) << "no row for the key";
        // The second entry stands for a neighbouring setting: writing one key must leave the
        // others alone.
        Metadata metadata{{"other", "kept"}};
        row->write(metadata, entry.key);
        EXPECT_EQ(metadata.at(entry.key), row->text);
        // JSON text keeps the writer's line feed; raw text has none.
        EXPECT_EQ(entry.form != AreaValueForm::rawText, metadata.at(entry.key).back() == '\n');
        EXPECT_TRUE(row->readBack(metadata, entry.key));
        EXPECT_EQ(metadata.at("other"), "kept");
    }
    EXPECT_EQ(areaMetadataKeys.size(), std::size(rows));
}

// The two list writers differ here: an empty restricted list is stored as "[]", while the empty
// elevator list in the table above is stored as "null".
TEST(AreaMetadata, an_empty_restricted_list_is_an_empty_array)
{
    Metadata metadata;
    writeRestrictedPoints(metadata, {});
    EXPECT_EQ(metadata.at(area_keys::restrictedSchedulingPoints), "[]\n");
}

// Both readers follow one rule: a list is taken as a whole or not at all. One bad element makes
// the read fail, and the output then keeps what it held before.
TEST(AreaMetadata, unreadable_lists_give_no_points_and_long_lists_read_whole)
{
    const char* front = area_keys::elevatorExtraFrontSchedulingPoints;
    struct Row {
        const char* label;
        const char* text;
        bool reads;
        size_t count;
    };
    const Row elevatorRows[] = {
        {"object elements", "[{\"x\":1,\"y\":2}]", false, 0},
        {"root object", "{\"x\":1}", false, 0},
        {"short element", "[[1]]", false, 0},
        {"text element", "[[\"1\",2]]", false, 0},
        {"not json", "[[1,2]", false, 0},
        {"comments allowed", "/* front */ [[1,2]]\n", true, 1},
        {"longer than the panel's maximum", "[[1,1],[2,2],[3,3],[4,4],[5,5],[6,6],[7,7],[8,8]]", true, 8},
    };
    for (const Row& row : elevatorRows) {
        SCOPED_TRACE(row.label);
        const Metadata metadata{{front, row.text}};
        std::vector<Location> points{{9, 9, 9}};
        EXPECT_EQ(readElevatorPoints(metadata, front, points), row.reads);
        // On failure the size stays 1, the stray point from the line above. On success only the
        // points from the text remain, so a single "[[1,2]]" gives 1 and not 2.
        EXPECT_EQ(points.size(), row.reads ? row.count : 1u);
    }
    // A null root is refused here, although the elevator reader accepts it as an empty list.
    // Elements are objects with x and y, where elevator points are pairs.
    const Row restrictedRows[] = {
        {"root not an array", "{\"x\":1,\"y\":2}", false, 0},
        {"null root", "null\n", false, 0},
        {"text member", "[{\"x\":\"1\",\"y\":2}]", false, 0},
        {"missing members read as 0", "[{\"x\":1.5},{}]", true, 2},
        {"longer than the panel's maximum",
         "[{\"x\":1},{\"x\":2},{\"x\":3},{\"x\":4},{\"x\":5},{\"x\":6},{\"x\":7}]", true, 7},
    };
    for (const Row& row : restrictedRows) {
        SCOPED_TRACE(row.label);
        const Metadata metadata{{area_keys::restrictedSchedulingPoints, row.text}};
        std::vector<Vector2f> points{Vector2f(9, 9)};
        EXPECT_EQ(readRestrictedPoints(metadata, points), row.reads);
        EXPECT_EQ(points.size(), row.reads ? row.count : 1u);
        if (row.reads) {
            // Both readable rows have a second element without y, "{}" and "{"x":2}", so index 1
            // exists and its y must have been filled with 0.
            EXPECT_EQ(points[1].y(), 0.0f);
        }
    }
    std::vector<Location> untouched{{9, 9, 9}};
    // A key that is missing altogether behaves like unreadable text: the read returns false and
    // the caller's list stays as it was.
    EXPECT_FALSE(readElevatorPoints(Metadata{}, front, untouched));
    EXPECT_EQ(untouched.size(), 1u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
