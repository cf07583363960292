#include "system/util/json_text.h"

#include <json/reader.h>
#include <json/writer.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string_view>

namespace vemo::system::util {

namespace {

std::unique_ptr<Json::CharReader> newReader(bool keepComments)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = keepComments;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

} // namespace

bool parseJsonText(const char* begin, const char* end, Json::Value& value, std::string* errors,
                   JsonTextOptions options)
{
    // Building a reader costs far more than reading a short value; each parse
    // starts it afresh, also after a throw.
    thread_local const std::unique_ptr<Json::CharReader> plainReader = newReader(false);
    thread_local const std::unique_ptr<Json::CharReader> commentReader = newReader(true);
    if (options.skipByteOrderMark && end - begin > 2 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0)
        begin += 3;
    try {
        return (options.keepComments ? commentReader : plainReader)->parse(begin, end, &value, errors);
    } catch (const Json::Exception& error) {
        if (errors != nullptr)
            *errors = error.what();
        return false;
    }
}

bool parseJsonText(const std::string& text, Json::Value& value, std::string* errors, JsonTextOptions options)
{
    return parseJsonText(text.data(), text.data() + text.size(), value, errors, options);
}

namespace {

void appendRealText(double value, std::string& text)
{
    if (!std::isfinite(value)) {
        // JsonCpp's own words for them: null, 1e+9999, -1e+9999.
        text += Json::valueToString(value);
        return;
    }
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    const std::string_view number(digits, static_cast<size_t>(written.ptr - digits));
    text += number;
    if (number.find_first_of(".e") == std::string_view::npos)
        text += ".0";
}

void appendCompactText(const Json::Value& value, std::string& text)
{
    switch (value.type()) {
    case Json::realValue:
        appendRealText(value.asDouble(), text);
        return;
    case Json::arrayValue: {
        text += '[';
        for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
            if (i > 0)
                text += ',';
            appendCompactText(value[i], text);
        }
        text += ']';
        return;
    }
    case Json::objectValue: {
        text += '{';
        bool first = true;
        for (auto member = value.begin(); member != value.end(); ++member) {
            if (!first)
                text += ',';
            first = false;
            appendCompactText(Json::Value(member.name()), text);
            text += ':';
            appendCompactText(*member, text);
        }
        text += '}';
        return;
    }
    default: {
        // Strings, integers, booleans and null exactly as JsonCpp escapes and writes them.
        thread_local const std::unique_ptr<Json::StreamWriter> writer = [] {
            Json::StreamWriterBuilder builder;
            builder["indentation"] = "";
            builder["commentStyle"] = "None";
            return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
        }();
        std::ostringstream out;
        writer->write(value, &out);
        text += out.str();
        return;
    }
    }
}

} // namespace

std::string compactJsonText(const Json::Value& value)
{
    std::string text;
    appendCompactText(value, text);
    return text;
}

std::string styledJsonText(const Json::Value& value)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::StyledWriter writer;
    return writer.write(value);
#pragma GCC diagnostic pop
}

} // namespace vemo::system::util
