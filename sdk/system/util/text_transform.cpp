/*
 * Builds changed copies of byte strings. trim chains the two one-sided trims, and the erasing
 * functions are replacements with an empty string. replaceAll finds its matches through find and
 * leaves a one-byte search to replaceChar, which needs a single pass over the text.
 */
#include "system/util/text_transform.h"

#include "system/util/detail/ascii.h"
#include "system/util/text_search.h"

#include <algorithm>

namespace vemo::system::util {

std::string trimLeft(const std::string& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), detail::isAsciiSpace);
    return std::string(first, text.end());
}

std::string trimRight(const std::string& text)
{
    const auto last = std::find_if_not(text.rbegin(), text.rend(), detail::isAsciiSpace);
    // base() of a reverse iterator points just after the byte it refers to, so for "ab  " the copy
    // ends at offset 2. For blank text it equals begin(), which gives "".
    return std::string(text.begin(), last.base());
}

std::string trim(const std::string& text)
{
    return trimRight(trimLeft(text));
}

std::string toLower(const std::string& text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), detail::asciiLower);
    return result;
}

std::string toUpper(const std::string& text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), detail::asciiUpper);
    return result;
}

std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement)
{
    if (search.empty() || search.size() > text.size()) return text;
    if (search.size() == 1) return replaceChar(text, search[0], replacement);
    std::string result;
    size_t from = 0;
    // The search resumes after the match in the original text, so a replacement is never searched
    // itself. "aaa" with "aa" and "b" matches at 0, continues from 2 and gives "ba".
    for (size_t at = find(text, 0, search); at != std::string::npos; at = find(text, from, search)) {
        result.append(text, from, at - from).append(replacement);
        from = at + search.size();
    }
    // Adds what follows the last match, or the whole text when nothing matched.
    return result.append(text, from, std::string::npos);
}

std::string replaceChar(const std::string& text, char character, const std::string& replacement)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == character) result += replacement;
        else result += c;
    }
    return result;
}

std::string replaceCharWithChar(const std::string& text, char character, char replacement)
{
    std::string result(text);
    std::replace(result.begin(), result.end(), character, replacement);
    return result;
}

std::string eraseAll(const std::string& text, const std::string& search)
{
    // One pass only: erasing "ab" from "aabb" leaves "ab", formed by the bytes around the match.
    return replaceAll(text, search, std::string());
}

std::string removeCarriageReturns(const std::string& text)
{
    return replaceChar(text, '\r', std::string());
}

std::string escapeControlCharacters(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below. As
        // unsigned they pass unchanged, so UTF-8 text stays readable.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            result += c;
        } else if (c == '\n') {
            result += "\\n";
        } else if (c == '\r') {
            result += "\\r";
        } else if (c == '\t') {
            result += "\\t";
        } else {
            // Always two digits: 0x1b gives 1 and b, and 0x00 becomes \x00.
            result += "\\x";
            result += digits[byte >> 4];
            result += digits[byte & 0xf];
        }
    }
    return result;
}

} // namespace vemo::system::util
