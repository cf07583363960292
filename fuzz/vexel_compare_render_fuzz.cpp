// Two configuration documents from anywhere (a device, a file), any text:
// compared and rendered as the compare form's HTML. Refusals are fine; a
// crash, or markup in the output that the renderer did not write itself, is not.
#include "vexel_cfg_tool/compare/config_compare.h"
#include "vexel_cfg_tool/compare/config_compare_html.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

Json::Value parsed(const char* begin, const char* end)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    try {
        if (reader->parse(begin, end, &value, &errors))
            return value;
    } catch (const Json::Exception&) {
    }
    return Json::Value();
}

// Every "<" opens one of the renderer's own tags.
void checkMarkup(const QString& html)
{
    for (int at = html.indexOf('<'); at >= 0; at = html.indexOf('<', at + 1)) {
        const QStringRef rest = html.midRef(at);
        if (!rest.startsWith("<br>") && !rest.startsWith("<font color=green>") &&
            !rest.startsWith("<font color=red>") && !rest.startsWith("</font>"))
            std::abort();
    }
}

} // namespace

// The two texts are separated by the first zero byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const char* end = text + size;
    const char* split = text;
    while (split < end && *split != '\0')
        ++split;
    const Json::Value left = parsed(text, split);
    const Json::Value right = split < end ? parsed(split + 1, end) : Json::Value();
    Json::Value comparison;
    vemo::kairon::pilot_deck::compareConfigValues(left, right, comparison);
    checkMarkup(vemo::kairon::pilot_deck::renderComparedSide(comparison, left, true));
    checkMarkup(vemo::kairon::pilot_deck::renderComparedSide(comparison, right, false));
    return 0;
}
