/*
 * Fixes how values of C++ types turn into JSON and back, one family of types per test. Most tests
 * check both directions and then input of the wrong kind, where the outcome depends on the type:
 * some conversions throw, others give an empty value. The last test also holds the configuration
 * writer and the record rule to the same float encoding.
 */
#include "system/codec/json_codec.h"

#include "system/codec/json_record.h"
#include "system/config/config_writers.h"
#include "system/util/json_text.h"

#include <boost/lexical_cast.hpp>
#include <boost/optional/optional_io.hpp>
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vemo::core {
namespace {

using pilotdeck::test::compactJson;

// The parser's result is not checked, so callers must pass valid JSON.
Json::Value parse(const std::string& text) {
    Json::Value out;
    Json::Reader().parse(text, out);
    return out;
}

TEST(JsonCodec, primitives_convert_with_the_library_accessors) {
    // Fractions are cut off, so 3.9 gives 3, and null reads as the type's zero value.
    EXPECT_EQ(3, fromJson<int32_t>(Json::Value(3.9)));
    EXPECT_EQ(0, fromJson<int32_t>(Json::Value()));
    EXPECT_EQ("12", fromJson<std::string>(Json::Value(12)));
    EXPECT_EQ("true", fromJson<std::string>(Json::Value(true)));
    EXPECT_EQ("", fromJson<std::string>(Json::Value()));
    EXPECT_FALSE(fromJson<bool>(Json::Value()));
    EXPECT_EQ(0.1f, fromJson<float>(toJson(0.1f)));
    EXPECT_EQ(compactJson("{\"a\":[1]}"), compactJson(fromJson<Json::Value>(parse("{\"a\":[1]}"))));
}

TEST(JsonCodec, wrong_json_types_raise_the_library_error) {
    EXPECT_THROW(fromJson<int32_t>(Json::Value("12")), Json::LogicError);
    EXPECT_THROW(fromJson<uint32_t>(Json::Value(-1)), Json::LogicError);
    EXPECT_THROW(fromJson<std::string>(Json::Value(Json::arrayValue)), Json::LogicError);
    EXPECT_THROW(fromJson<double>(Json::Value("x")), Json::LogicError);
}

// Sent as text because a JSON number read as a double is exact only up to 2^53.
TEST(JsonCodec, sixty_four_bit_integers_travel_as_decimal_text) {
    const uint64_t largest = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(Json::Value("18446744073709551615"), toJson(largest));
    EXPECT_EQ(largest, fromJson<uint64_t>(Json::Value("18446744073709551615")));
    EXPECT_EQ(Json::Value("-42"), toJson(int64_t(-42)));
    EXPECT_EQ(-42, fromJson<int64_t>(Json::Value("-42")));
    EXPECT_EQ(0u, fromJson<uint64_t>(Json::Value()));
    EXPECT_THROW(fromJson<uint64_t>(Json::Value(5)), Json::LogicError);
    // The fourth text is 2^64, one above the largest value. Plain lexical_cast would wrap "-1" to
    // a large unsigned number, so the codec has to refuse the sign itself.
    for (const char* bad : {"12a", "", " 1", "18446744073709551616", "-1"}) {
        EXPECT_THROW(fromJson<uint64_t>(Json::Value(bad)), boost::bad_lexical_cast) << bad;
    }
}

TEST(JsonCodec, vectors_are_arrays_and_non_arrays_read_as_empty) {
    EXPECT_EQ(compactJson("[1,2]"), compactJson(toJson(std::vector<int32_t>{1, 2})));
    EXPECT_EQ(Json::Value(Json::arrayValue), toJson(std::vector<int32_t>{}));
    EXPECT_EQ((std::vector<int32_t>{1, 2}), fromJson<std::vector<int32_t>>(parse("[1,2]")));
    for (const char* empty : {"null", "5", "\"ab\"", "{}", "[]"}) {
        EXPECT_TRUE(fromJson<std::vector<int32_t>>(parse(empty)).empty()) << empty;
    }
    // An empty object reads as an empty vector, but one with members throws.
    EXPECT_THROW(fromJson<std::vector<int32_t>>(parse("{\"a\":1}")), Json::LogicError);
}

TEST(JsonCodec, string_maps_are_objects_and_empty_maps_are_null) {
    const std::map<std::string, std::string> map = {{"a", "1"}, {"b", "x"}};
    EXPECT_EQ(compactJson("{\"a\":\"1\",\"b\":\"x\"}"), compactJson(toJson(map)));
    EXPECT_EQ(Json::Value(), toJson(std::map<std::string, std::string>{}));
    // Values go through the string conversion, so the number 1 arrives as "1".
    EXPECT_EQ(map, (fromJson<std::map<std::string, std::string>>(parse("{\"a\":1,\"b\":\"x\"}"))));
    EXPECT_TRUE((fromJson<std::map<std::string, std::string>>(Json::Value()).empty()));
    EXPECT_THROW((fromJson<std::map<std::string, std::string>>(parse("[1]"))), Json::LogicError);
}

TEST(JsonCodec, int_maps_key_by_decimal_text_and_skip_other_names) {
    const std::map<int32_t, int32_t> map = {{-3, 1}, {12, 2}};
    EXPECT_EQ(compactJson("{\"-3\":1,\"12\":2}"), compactJson(toJson(map)));
    // "+12" is taken as 12, while "1x", "" and "-" are skipped. 4294967297 is 2^32 + 1 and wraps
    // to the key 1, which therefore holds 6.
    const auto decoded = fromJson<std::map<int32_t, int32_t>>(
        parse("{\"-3\":1,\"+12\":2,\"1x\":3,\"\":4,\"-\":5,\"4294967297\":6}"));
    EXPECT_EQ((std::map<int32_t, int32_t>{{-3, 1}, {12, 2}, {1, 6}}), decoded);
    // An array gives an empty map here, whereas the string map above throws on it.
    EXPECT_TRUE((fromJson<std::map<int32_t, int32_t>>(parse("[1]")).empty()));
}

TEST(JsonCodec, standalone_optional_is_null_when_unset_and_set_only_when_it_fits) {
    EXPECT_EQ(Json::Value(), toJson(boost::optional<int32_t>()));
    EXPECT_EQ(Json::Value(4), toJson(boost::optional<int32_t>(4)));
    // 7.0 has an exact integer value and fits. The text "7" and the number 1 for a bool leave the
    // optional unset instead of being converted.
    EXPECT_EQ(boost::optional<int32_t>(7), fromJson<boost::optional<int32_t>>(Json::Value(7.0)));
    EXPECT_FALSE(fromJson<boost::optional<int32_t>>(Json::Value("7")));
    EXPECT_FALSE(fromJson<boost::optional<bool>>(Json::Value(1)));
}

// Widened to double, 0.6f would print as about 0.6000000238; the shortest text that still reads
// back as the same float is expected instead.
TEST(JsonCodec, a_float_is_written_as_its_shortest_decimal_by_every_encoder_and_reads_back_the_same) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.6f, "0.6"},
        {0.2f, "0.2"},
        {-0.6f, "-0.6"},
        {-12.5f, "-12.5"},
        {1e-7f, "1e-07"},
        {3.4e38f, "3.4e+38"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {3.0f, "3.0"},
        {0.0f, "0.0"},
        {16777216.0f, "16777216.0"},
        {123456.79f, "123456.79"},
    };
    for (const Case& c : cases) {
        const Json::Value encoded = toJson(c.value);
        const std::string text = system::util::compactJsonText(encoded);
        // Whole numbers keep a ".0", so 3.0f is written as 3.0 and not as 3.
        EXPECT_EQ(text, c.text) << c.text;
        EXPECT_EQ(fromJson<float>(parse(text)), c.value) << c.text;
        // The configuration writer and the record rule give the same number.
        EXPECT_EQ(system::config::toConfigJson(c.value), encoded) << c.text;
        EXPECT_EQ(numberOnly.encode(c.value), encoded) << c.text;
    }
    // Not a number and the infinities stay as JsonCpp writes them.
    EXPECT_EQ(system::util::compactJsonText(toJson(std::numeric_limits<float>::infinity())), "1e+9999");
    // Not a number compares unequal to itself, so isnan is used in place of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(toJson(std::nanf("")).asDouble()));
}

} // namespace
} // namespace vemo::core
