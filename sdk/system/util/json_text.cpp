#include "system/util/json_text.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

namespace vemo::system::util {

bool parseJsonText(const char* begin, const char* end, Json::Value& value, std::string* errors)
{
    // Building a reader costs far more than reading a short value; each parse
    // starts it afresh, also after a throw.
    thread_local const std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        return std::unique_ptr<Json::CharReader>(builder.newCharReader());
    }();
    try {
        return reader->parse(begin, end, &value, errors);
    } catch (const Json::Exception& error) {
        if (errors != nullptr)
            *errors = error.what();
        return false;
    }
}

bool parseJsonText(const std::string& text, Json::Value& value, std::string* errors)
{
    return parseJsonText(text.data(), text.data() + text.size(), value, errors);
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
