// What the condition builder lets into SQL text: column names made of
// identifier characters and operators of a fixed set. Values never enter the
// text. Any thread.
#pragma once

#include <string>

namespace vemo::data::query::detail {

class SqlTextRules {
public:
    // [A-Za-z_][A-Za-z0-9_]*
    static bool isIdentifier(const std::string& name);
    // Comparisons, LIKE/GLOB, IS [NOT], AND, OR; keywords in any case.
    static bool isOperator(const std::string& text);
};

} // namespace vemo::data::query::detail
