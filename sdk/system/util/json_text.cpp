#include "system/util/json_text.h"

#include <json/reader.h>
#include <json/writer.h>

#include <cstring>
#include <memory>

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

std::string styledJsonText(const Json::Value& value)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::StyledWriter writer;
    return writer.write(value);
#pragma GCC diagnostic pop
}

} // namespace vemo::system::util
