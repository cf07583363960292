/*
 * Cuts text at a delimiter byte and puts parts back together. split does the cutting and
 * splitAndTrim cleans its result; joinChar and concat are join with a one-byte or an empty
 * separator. Splitting and joining are not exact inverses, since split drops a delimiter at the
 * very end.
 */
#include "system/util/text_split.h"

#include "system/util/text_transform.h"

namespace vemo::system::util {
namespace {

size_t afterDelimiters(const std::string& text, char delimiter, size_t at, bool collapse)
{
    // Steps over the delimiter just found, then over its direct repeats when collapsing. Leading
    // delimiters still give one empty part: ",,a" collapses to {"", a}.
    ++at;
    while (collapse && at < text.size() && text[at] == delimiter) ++at;
    return at;
}

} // namespace

std::vector<std::string> split(const std::string& text, char delimiter, int32_t maximumParts, bool collapse)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // A delimiter at the end moves start to text.size() and ends the loop, so "a,," gives {a, ""},
    // not three parts.
    while (start < text.size()) {
        const size_t at = text.find(delimiter, start);
        // The left side is at least 1, so a maximum of 0 or less never matches.
        if (static_cast<int64_t>(parts.size()) + 1 == maximumParts || at == std::string::npos) {
            parts.emplace_back(text, start, std::string::npos);
            break;
        }
        parts.emplace_back(text, start, at - start);
        start = afterDelimiters(text, delimiter, at, collapse);
    }
    return parts;
}

std::vector<std::string> splitAndTrim(const std::string& text, char delimiter, int32_t maximumParts,
                                      bool collapse)
{
    std::vector<std::string> parts = split(text, delimiter, maximumParts, collapse);
    // Trimming follows the cutting, so blank parts stay as empty strings and count towards the
    // maximum.
    for (std::string& part : parts) part = trim(part);
    return parts;
}

std::string join(const std::vector<std::string>& parts, const std::string& separator)
{
    // Without this return, parts.size() - 1 would wrap around for an empty list.
    if (parts.empty()) return std::string();
    size_t total = separator.size() * (parts.size() - 1);
    for (const std::string& part : parts) total += part.size();
    std::string result;
    result.reserve(total);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) result += separator;
        result += parts[i];
    }
    return result;
}

std::string joinChar(const std::vector<std::string>& parts, char separator)
{
    return join(parts, std::string(1, separator));
}

std::string concat(const std::vector<std::string>& parts)
{
    return join(parts, std::string());
}

std::string repeat(const std::string& text, int32_t count)
{
    std::string result;
    // A negative count would become a huge size_t in the reserve below.
    if (count <= 0) return result;
    result.reserve(text.size() * static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) result += text;
    return result;
}

} // namespace vemo::system::util
