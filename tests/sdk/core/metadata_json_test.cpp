/*
 * Exercises typed access to a metadata map whose values are JSON texts. Setters write compact text
 * ending in a line feed; getters parse it, check the type and report success as a bool. A getter
 * that fails must leave the caller's variable as it was, so the failure tests fill the outputs
 * with sentinels first.
 */
#include "core/metadata_json.h"

#include <gtest/gtest.h>

#include <functional>

namespace vemo::core {
namespace {

TEST(MetadataJson, typed_set_stores_compact_text_with_its_line_feed) {
    struct Case {
        const char* name;
        std::function<void(Metadata&)> set;
        const char* text;
    };
    // Floats must come out as the shortest decimal that reads back to the same float. Widening
    // 0.2f to double and printing that in full would give 0.200000003 or longer instead of 0.2.
    const Case cases[] = {
        {"int", [](Metadata& m) { setTyped(m, "k", int32_t{3}); }, "3\n"},
        {"negative int", [](Metadata& m) { setTyped(m, "k", int32_t{-12}); }, "-12\n"},
        {"bool", [](Metadata& m) { setTyped(m, "k", false); }, "false\n"},
        {"float as its shortest decimal", [](Metadata& m) { setTyped(m, "k", 0.2f); }, "0.2\n"},
        {"half", [](Metadata& m) { setTyped(m, "k", 0.5f); }, "0.5\n"},
        {"ints", [](Metadata& m) { setTyped(m, "k", std::vector<int32_t>{5, 7}); }, "[5,7]\n"},
        {"no ints", [](Metadata& m) { setTyped(m, "k", std::vector<int32_t>{}); }, "[]\n"},
        {"floats", [](Metadata& m) { setTyped(m, "k", std::vector<float>{0.5f, -2.25f}); }, "[0.5,-2.25]\n"},
        {"points", [](Metadata& m) { setJsonPoints(m, "k", {Vector2f(0.5f, -2.25f), Vector2f(0.2f, 0)}); },
         "[{\"x\":0.5,\"y\":-2.25},{\"x\":0.2,\"y\":0.0}]\n"},
        {"no points", [](Metadata& m) { setJsonPoints(m, "k", {}); }, "[]\n"},
        {"ready value", [](Metadata& m) { setJson(m, "k", Json::Value()); }, "null\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The old value shows that a set replaces the text, and the second key shows that it
        // leaves its neighbours alone.
        Metadata metadata{{"k", "old"}, {"other", "kept"}};
        row.set(metadata);
        EXPECT_EQ(row.text, metadata.at("k"));
        EXPECT_EQ("kept", metadata.at("other"));
    }
}

TEST(MetadataJson, typed_get_reads_back_and_refuses_without_touching_the_output) {
    Metadata metadata;
    setTyped(metadata, "float", 0.2f);
    setTyped(metadata, "ints", std::vector<int32_t>{5, 7});
    setTyped(metadata, "bool", true);
    // The parser has to skip both comment styles and still find the 2.
    metadata["commented"] = "/* door */ 2 // rear\n";
    metadata["spaced"] = "  42 \n";

    float f = 0;
    EXPECT_TRUE(getTyped(metadata, "float", f));
    // Exact equality is meant: the short decimal 0.2 parses back to the very same float.
    EXPECT_EQ(0.2f, f);
    std::vector<int32_t> ints;
    EXPECT_TRUE(getTyped(metadata, "ints", ints));
    EXPECT_EQ((std::vector<int32_t>{5, 7}), ints);
    bool b = false;
    EXPECT_TRUE(getTyped(metadata, "bool", b));
    EXPECT_TRUE(b);
    int32_t i = 0;
    EXPECT_TRUE(tryGetInt(metadata, "commented", i));
    EXPECT_EQ(2, i);
    EXPECT_TRUE(tryGetInt(metadata, "spaced", i));
    EXPECT_EQ(42, i);

    // Each text fails for the typed get of its row; the sentinel must survive.
    enum As { asInt, asBool, asFloat, asInts };
    // Types are not converted into one another: true is no int, 1 is no bool and a quoted number
    // is no number. An int must also be whole and fit 32 bits, so 1.5 fails, and so does
    // 3000000000, which is above 2147483647.
    const struct {
        const char* text;
        As as;
    } refused[] = {
        {"", asInt},          {"not json", asInt},     {"[1,", asInts},   {"\"3\"", asInt},
        {"1.5", asInt},       {"3000000000", asInt},   {"true", asInt},   {"1", asBool},
        {"\"0.5\"", asFloat}, {"{\"a\":1}", asFloat}, {"5", asInts},     {"{\"a\":1}", asInts},
        {"[\"x\"]", asInts},  {"[[1]]", asInts},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(std::string("'") + row.text + "' as " + std::to_string(row.as));
        const Metadata m{{"k", row.text}};
        int32_t iv = -99;
        float fv = -99;
        // The bool starts as true so that a failed read that resets it to false would be noticed.
        bool bv = true;
        std::vector<int32_t> lv{-99};
        // Just one getter runs per row, so only the output of that type is really put to the test;
        // the others keep their sentinels anyway.
        const bool read = row.as == asInt    ? tryGetInt(m, "k", iv)
                          : row.as == asBool ? getTyped(m, "k", bv)
                          : row.as == asFloat ? getTyped(m, "k", fv)
                                              : getTyped(m, "k", lv);
        EXPECT_FALSE(read);
        EXPECT_EQ(-99, iv);
        EXPECT_EQ(-99, fv);
        EXPECT_TRUE(bv);
        EXPECT_EQ(std::vector<int32_t>{-99}, lv);
    }
    EXPECT_FALSE(tryGetInt(metadata, "missing", i));
    // The 42 is left over from the read of "spaced" and must survive the missing key.
    EXPECT_EQ(42, i);
}

TEST(MetadataJson, an_empty_list_reads_from_null_or_an_empty_array) {
    Metadata metadata{{"null", "null\n"}, {"empty", "[]\n"}};
    // Starting with one element proves that a successful read replaces the list instead of
    // appending to it.
    std::vector<int32_t> ints{1};
    EXPECT_TRUE(getTyped(metadata, "null", ints));
    EXPECT_TRUE(ints.empty());
    ints = {1};
    EXPECT_TRUE(getTyped(metadata, "empty", ints));
    EXPECT_TRUE(ints.empty());
}

TEST(MetadataJson, points_read_members_as_floats_and_need_an_array_root) {
    std::vector<Vector2f> points;
    Metadata metadata;
    setJsonPoints(metadata, "k", {Vector2f(0.2f, -1.75f), Vector2f(3, 4)});
    ASSERT_TRUE(getJsonPoints(metadata, "k", points));
    EXPECT_EQ((std::vector<Vector2f>{Vector2f(0.2f, -1.75f), Vector2f(3, 4)}), points);

    // A point may lack a member, which reads as 0, and may carry others, which are ignored: the
    // second point becomes (0, -2).
    metadata["k"] = "[{\"x\":1.5},{\"y\":-2,\"z\":9}]";
    ASSERT_TRUE(getJsonPoints(metadata, "k", points));
    EXPECT_EQ((std::vector<Vector2f>{Vector2f(1.5f, 0), Vector2f(0, -2)}), points);

    const Vector2f sentinel(-9, -9);
    // Unlike the int list above, a null root is refused here. Elements must be objects with
    // numeric members, so a nested array, a quoted x and a bare 3 each fail the whole read.
    for (const char* text : {"null\n", "{\"x\":1,\"y\":2}", "[[1,2]]", "[{\"x\":\"1\"}]", "[3]", "junk"}) {
        SCOPED_TRACE(text);
        metadata["k"] = text;
        points = {sentinel};
        EXPECT_FALSE(getJsonPoints(metadata, "k", points));
        EXPECT_EQ(std::vector<Vector2f>{sentinel}, points);
    }
    EXPECT_FALSE(getJsonPoints(metadata, "missing", points));
}

} // namespace
} // namespace vemo::core
