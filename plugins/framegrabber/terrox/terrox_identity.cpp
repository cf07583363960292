/*
 * Cuts the login token out of raw header text, reads text fields from JSON bodies, and picks the
 * scan timing by model prefix. The three body readers share parse, which reports a body that is
 * not JSON, and textMember, which turns a missing or non-text field into none without failing the
 * whole answer.
 */
#include "framegrabber/terrox/terrox_identity.h"

#include "system/util/json_text.h"

#include <json/json.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>

namespace vemo::kairon::pilot_deck::terrox {

namespace {

std::string lowerCase(std::string text)
{
    // Through unsigned char, since std::tolower is undefined for negative values. The length stays
    // the same, which findToken relies on.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

boost::optional<Json::Value> parse(const std::string& body, std::string& error)
{
    Json::Value value;
    if (system::util::parseJsonText(body, value, &error)) return value;
    return boost::none;
}

boost::optional<std::string> textMember(const Json::Value& object, const char* name)
{
    // Looking up a name in a JSON array or text is an error in JsonCpp, so the type is checked
    // first.
    if (!object.isObject()) return boost::none;
    const Json::Value& member = object[name];
    if (!member.isString()) return boost::none;
    return member.asString();
}

} // namespace

std::string findToken(const std::string& headers)
{
    // Searched in the lowered copy but cut from the original at the same positions, so the token
    // keeps its case: "token=Ab1; Path=/" gives "Ab1".
    const std::string lowered = lowerCase(headers);
    const size_t cookie = lowered.find("\nset-cookie:");
    if (cookie == std::string::npos) return {};
    const size_t token = lowered.find("token=", cookie);
    if (token == std::string::npos) return {};
    const size_t begin = token + 6;
    const size_t end = headers.find(';', begin);
    if (end == std::string::npos) return {};
    return headers.substr(begin, end - begin);
}

boost::optional<ProductInfo> readProduct(const std::string& body, std::string& error)
{
    const auto json = parse(body, error);
    if (!json) return boost::none;
    return ProductInfo{textMember(*json, "model"), textMember(*json, "name")};
}

boost::optional<SerialInfo> readSerialNumber(const std::string& body, std::string& error)
{
    const auto json = parse(body, error);
    if (!json) return boost::none;
    SerialInfo info;
    if (const auto mode = textMember(*json, "MODE : SSID : IP")) {
        const QStringList parts = QString::fromStdString(*mode).split(QLatin1Char(':'));
        // "AP : Lidar-12AB34 : IP" gives "12AB34".
        if (parts.size() >= 2) info.shortName = parts.at(1).trimmed().right(6).toStdString();
    }
    info.serialNumber = textMember(*json, "DeviceSN");
    return info;
}

boost::optional<boost::optional<std::string>> readFirmwareVersion(const std::string& body, std::string& error)
{
    const auto json = parse(body, error);
    if (!json) return boost::none;
    return textMember(*json, "FWVERSION");
}

ScanTiming scanTimingOf(const std::string& model, const std::string& firstGenerationPrefix)
{
    // A prefix of any other length matches no model. compare stops at the model's end, so a model
    // under two characters is simply unequal.
    const bool first = firstGenerationPrefix.size() == 2 && model.compare(0, 2, firstGenerationPrefix) == 0;
    return first ? ScanTiming{20.0f, 138} : ScanTiming{40.0f, 108};
}

} // namespace vemo::kairon::pilot_deck::terrox
