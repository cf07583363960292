// Table rows for value codecs: decode a JSON text, encode it again and compare
// the compact text, or expect a refusal. Test thread only.
#pragma once

#include "system/codec/json_codec.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace pilotdeck::test {

struct ValueCase {
    const char* name;
    Json::Value (*roundTrip)(const Json::Value&);
    const char* input;
    // The re-encoded value, or "!" followed by a text the exception's message
    // must contain ("!" alone: any std::exception).
    const char* expected;
};

template <typename T>
Json::Value roundTrip(const Json::Value& json) {
    return vemo::core::toJson(vemo::core::fromJson<T>(json));
}

inline Json::Value parseJson(const std::string& text) {
    Json::Value out;
    EXPECT_TRUE(Json::Reader().parse(text, out)) << text;
    return out;
}

inline void runValueCases(const std::vector<ValueCase>& cases) {
    for (const ValueCase& row : cases) {
        SCOPED_TRACE(std::string(row.name) + ": " + row.input);
        const Json::Value input = parseJson(row.input);
        if (row.expected[0] != '!') {
            EXPECT_EQ(compactJson(row.expected), compactJson(row.roundTrip(input)));
            continue;
        }
        try {
            row.roundTrip(input);
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(row.expected + 1)) << e.what();
        }
    }
}

} // namespace pilotdeck::test
