/*
 * Checks names and operators against fixed character ranges and a fixed list, with ASCII tests
 * that do not depend on the locale.
 */
#include "data/query/detail/sql_text_rules.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vemo::data::query::detail {
namespace {

// Entries must be upper case, because isOperator raises its input before the lookup.
constexpr std::array<const char*, 15> kOperators = {"=",  "==", "!=",   "<>",       "<",    "<=",  ">",  ">=",
                                                    "IS", "IS NOT", "LIKE", "NOT LIKE", "GLOB", "AND", "OR"};

bool isAsciiAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

bool SqlTextRules::isIdentifier(const std::string& name) {
    // The empty test comes first, as name[0] is no character of an empty name.
    if (name.empty() || !(isAsciiAlpha(name[0]) || name[0] == '_')) {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return isAsciiAlpha(c) || (c >= '0' && c <= '9') || c == '_'; });
}

bool SqlTextRules::isOperator(const std::string& text) {
    // Only case is normalised: "is not" matches "IS NOT", but two spaces between the words do not.
    std::string canonical(text.size(), '\0');
    std::transform(text.begin(), text.end(), canonical.begin(), upper);
    return std::find(kOperators.begin(), kOperators.end(), canonical) != kOperators.end();
}

} // namespace vemo::data::query::detail
