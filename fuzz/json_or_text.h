// Fuzz input read as JSON with comments, or kept as one string when it is no
// JSON, so text that does not parse still reaches the code under test.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

inline Json::Value jsonOrText(const uint8_t* data, size_t size)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    const char* text = reinterpret_cast<const char*>(data);
    try {
        if (reader->parse(text, text + size, &value, &errors))
            return value;
    } catch (const Json::Exception&) {
        // Nested deeper than the reader allows.
    }
    return Json::Value(std::string(text, size));
}
