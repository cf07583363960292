// Outside text as column names and operator of a condition: whatever the
// builder accepts must print as exactly "name op name" with nothing smuggled in.

#include "data/query/binary_ops_query.h"
#include "data/query/field.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// Cuts the input at its first two newlines into left name, operator and right name, and builds a
// condition node from them. The two character filters are a second opinion, independent of the
// builder: they are consulted only once construction has succeeded, and a disagreement aborts.
bool onlyIdentifierCharacters(const std::string& text) {
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    // The loop lets empty text through, so emptiness is refused here.
    return !text.empty();
}

bool onlyOperatorCharacters(const std::string& text) {
    for (char c : text) {
        // Letters and the space leave room for worded operators such as IS NOT; digits, quotes,
        // brackets and semicolons fail.
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '=' || c == '<' ||
                        c == '>' || c == '!';
        if (!ok) {
            return false;
        }
    }
    return !text.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t first = input.find('\n');
    const size_t second = first == std::string::npos ? std::string::npos : input.find('\n', first + 1);
    if (second == std::string::npos) {
        return 0;
    }
    const std::string left = input.substr(0, first);
    // For "a\n<\nb", first is 1 and second is 3, so this takes one character from index 2, "<".
    // Any later newline stays in right.
    const std::string op = input.substr(first + 1, second - first - 1);
    const std::string right = input.substr(second + 1);
    // Only std::invalid_argument counts as a refusal; another exception type escapes and ends the
    // run.
    try {
        const vemo::data::query::binary_ops_query<bool, int> node(vemo::data::query::field<int>(left),
                                                                  vemo::data::query::field<int>(right), op);
        if (!onlyIdentifierCharacters(left) || !onlyIdentifierCharacters(right) || !onlyOperatorCharacters(op) ||
            node.toString() != left + " " + op + " " + right) {
            std::abort();
        }
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
