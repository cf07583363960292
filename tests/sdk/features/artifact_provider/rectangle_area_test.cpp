/*
 * Checks how rectangle areas and their usage words are built, encoded to JSON and decoded again.
 * Usage travels as a strict word, and an older numeric "type" lives beside it: the decoder falls
 * back to it when no usage is given, and the encoder adds it for maintenance areas and for
 * schedule areas whose metadata holds a valid number. The bounding box is derived from the
 * rectangle's segment and half width, whatever box was supplied.
 */
#include "features/artifact_provider/rectangle_area.h"

#include "support/json_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::features::artifact_provider {
namespace {

using core::fromJson;
using core::toJson;
using pilotdeck::test::compactJson;

Json::Value parse(const char* text) {
    Json::Value out;
    EXPECT_TRUE(Json::Reader().parse(text, out)) << text;
    return out;
}

TEST(ArtifactUsage, words_are_strict_both_ways) {
    EXPECT_EQ(Json::Value("restricted_area"), toJson(ArtifactUsage::RestrictedArea));
    EXPECT_EQ(ArtifactUsage::Poi, fromJson<ArtifactUsage>(Json::Value("poi")));
    EXPECT_THROW(toJson(static_cast<ArtifactUsage>(11)), std::invalid_argument);
    EXPECT_THROW(toJson(static_cast<ArtifactUsage>(-1)), std::invalid_argument);
    // Wrong letter case, a number and null are all refused; nothing is converted or defaulted.
    for (const Json::Value& bad : {Json::Value("Poi"), Json::Value(8), Json::Value()}) {
        EXPECT_THROW(fromJson<ArtifactUsage>(bad), std::invalid_argument);
    }
}

TEST(RectangleArea, constructors_recompute_the_bounding_box) {
    core::OrientedRect stale(0, 0, 2, 0, 1);
    // The box is deliberately wrong. The segment from (0, 0) to (2, 0) with half width 1 spans y
    // from -1 to 1, so the constructor must replace it with y = -1 and height 2.
    stale.bounds = core::RectangleF(9, 9, 9, 9);
    const RectangleArea area(5, stale, ArtifactUsage::ScheduleArea);
    EXPECT_EQ(5u, area.id);
    EXPECT_EQ(ArtifactUsage::ScheduleArea, area.usage);
    EXPECT_TRUE(area.metadata.empty());
    EXPECT_FLOAT_EQ(-1, area.rect.bounds.y);
    EXPECT_FLOAT_EQ(2, area.rect.bounds.height);
    const RectangleArea fromPoints(core::Vector2f(0, 0), core::Vector2f(0, 2), 1, ArtifactUsage::ForbiddenArea);
    EXPECT_EQ(0u, fromPoints.id);
    EXPECT_FLOAT_EQ(-1, fromPoints.rect.bounds.x);
    EXPECT_EQ(ArtifactUsage::MaintenanceArea, RectangleArea().usage);
}

TEST(RectangleArea, encoder_adds_legacy_type_for_maintenance_and_typed_schedule_areas) {
    const core::OrientedRect rect(1, 2, 3, 4, 0.5f);
    EXPECT_EQ(compactJson(R"({"id":7,"rect":{"sx":1.0,"sy":2.0,"ex":3.0,"ey":4.0,"halfwidth":0.5},
                              "usage":"maintenance_area","metadata":null,"type":0})"),
              compactJson(toJson(RectangleArea(7, rect, ArtifactUsage::MaintenanceArea))));

    RectangleArea schedule(1, rect, ArtifactUsage::ScheduleArea);
    EXPECT_FALSE(toJson(schedule).isMember("type"));
    // The metadata value is JSON text, here with a trailing newline, and is parsed to the number 5
    // before it is written as "type".
    schedule.metadata[RECTANGLE_AREA_TYPE_KEY] = "5\n";
    EXPECT_EQ(compactJson("5"), compactJson(toJson(schedule)["type"]));
    schedule.metadata[RECTANGLE_AREA_TYPE_KEY] = "five";
    EXPECT_FALSE(toJson(schedule).isMember("type"));
    schedule.metadata[RECTANGLE_AREA_TYPE_KEY] = "-3";
    EXPECT_FALSE(toJson(schedule).isMember("type"));
    // Nested deeper than the 1000 levels at which JsonCpp's reader throws by default. The encoder
    // must still return normally and just omit "type", as it does for "five" and "-3".
    schedule.metadata[RECTANGLE_AREA_TYPE_KEY] = std::string(1200, '[');
    EXPECT_FALSE(toJson(schedule).isMember("type"));

    RectangleArea forbidden(1, rect, ArtifactUsage::ForbiddenArea);
    // The same metadata that gives a schedule area its type has no effect on another usage.
    forbidden.metadata[RECTANGLE_AREA_TYPE_KEY] = "5\n";
    EXPECT_FALSE(toJson(forbidden).isMember("type"));
    EXPECT_THROW(toJson(RectangleArea(1, rect, static_cast<ArtifactUsage>(11))), std::invalid_argument);
}

TEST(RectangleArea, decoder_reads_usage_or_legacy_type) {
    const RectangleArea maintenance = fromJson<RectangleArea>(parse(R"({"id":7,"type":0})"));
    EXPECT_EQ(7u, maintenance.id);
    EXPECT_EQ(ArtifactUsage::MaintenanceArea, maintenance.usage);
    EXPECT_TRUE(maintenance.metadata.empty());

    const RectangleArea typed = fromJson<RectangleArea>(parse(R"({"id":7,"type":4,"metadata":{"a":"b"}})"));
    EXPECT_EQ(ArtifactUsage::ScheduleArea, typed.usage);
    // A nonzero legacy type makes a schedule area and replaces the metadata, so {"a":"b"} is gone.
    // The number is kept as "4\n", the form that the encoder turns back into 4.
    EXPECT_EQ((core::Metadata{{RECTANGLE_AREA_TYPE_KEY, "4\n"}}), typed.metadata);
    EXPECT_EQ(compactJson("4"), compactJson(toJson(typed)["type"]));

    const RectangleArea worded = fromJson<RectangleArea>(
        parse(R"({"usage":"forbidden_area","type":0,"metadata":{"a":"b"}})"));
    // A usage word wins over a legacy type; type 0 would have made this a maintenance area. The
    // metadata then stays as sent.
    EXPECT_EQ(ArtifactUsage::ForbiddenArea, worded.usage);
    EXPECT_EQ((core::Metadata{{"a", "b"}}), worded.metadata);

    const RectangleArea empty = fromJson<RectangleArea>(parse("{}"));
    EXPECT_EQ(0u, empty.id);
    EXPECT_EQ(ArtifactUsage::MaintenanceArea, empty.usage);
}

TEST(RectangleArea, decoder_takes_rect_before_area_and_computes_the_box) {
    const RectangleArea area = fromJson<RectangleArea>(parse(
        R"({"rect":{"sx":0,"sy":0,"ex":2,"ey":0,"halfwidth":1},"area":{"sx":5},"usage":"poi"})"));
    // endX comes from "rect"; "area" is consulted only when "rect" is absent, as in the next case.
    EXPECT_EQ(2, area.rect.endX);
    EXPECT_FLOAT_EQ(2, area.rect.bounds.height);
    const RectangleArea legacy = fromJson<RectangleArea>(parse(R"({"area":{"sx":5},"usage":"poi"})"));
    EXPECT_EQ(5, legacy.rect.startX);
}

TEST(RectangleArea, decoder_refuses_bad_usage_words) {
    // The number 4 is valid as a legacy "type" but not as "usage", and an explicit null usage is
    // an error, unlike a missing one.
    for (const char* text : {R"({"usage":"Forbidden_Area"})", R"({"usage":null})", R"({"usage":4})"}) {
        EXPECT_THROW(fromJson<RectangleArea>(parse(text)), std::invalid_argument) << text;
    }
    // Here the usage is absent and the coordinate is at fault: JsonCpp's own conversion error
    // reaches the caller unchanged.
    EXPECT_THROW(fromJson<RectangleArea>(parse(R"({"rect":{"sx":"a"}})")), Json::LogicError);
}

} // namespace
} // namespace vemo::features::artifact_provider
