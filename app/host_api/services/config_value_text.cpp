/*
 * Tests the value against one supported type after another, using the pointer form of any_cast,
 * which gives null on a mismatch instead of throwing. Only the exact stored type matches.
 */
#include "host_api/services/config_value_text.h"

#include <string>

namespace vemo::kairon::pilot_deck {

boost::optional<QString> configValueToText(const boost::any& value)
{
    if (const auto* flag = boost::any_cast<bool>(&value)) return QString(*flag ? "true" : "false");
    if (const auto* number = boost::any_cast<int>(&value)) return QString::number(*number, 10);
    // Widening 0.1f gives about 0.1000000015; six significant digits bring it back to "0.1".
    if (const auto* real = boost::any_cast<float>(&value)) return QString::number(static_cast<double>(*real), 'g', 6);
    // Written like a float: a refusal would drop the setting without a word.
    if (const auto* real = boost::any_cast<double>(&value)) return QString::number(*real, 'g', 6);
    if (const auto* text = boost::any_cast<std::string>(&value)) return QString::fromStdString(*text);
    if (const auto* text = boost::any_cast<std::wstring>(&value)) return QString::fromStdWString(*text);
    if (const auto* text = boost::any_cast<QString>(&value)) return *text;
    return boost::none;
}

} // namespace vemo::kairon::pilot_deck
