#include "system/util/wide_text.h"

namespace vemo::system::util {
namespace {

// Allowed range of the byte after a lead byte; the narrow ranges exclude
// overlong forms, surrogates and values beyond U+10FFFF.
bool secondByteFits(unsigned char lead, unsigned char second)
{
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return second >= 0x80 && second <= 0xBF;
    }
}

size_t continuationCount(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
}

// Decodes one UTF-8 sequence at `at`, moving `at` past it. A malformed
// sequence gives false and moves past its longest valid beginning (at least
// one byte), so decoding resumes at the byte that broke it.
bool decodeUtf8(const unsigned char* in, size_t length, size_t& at, char32_t& cp)
{
    const unsigned char lead = in[at++];
    if (lead < 0x80) {
        cp = lead;
        return true;
    }
    const size_t extra = continuationCount(lead);
    if (extra == 0) return false;
    cp = lead & (0x3F >> extra);
    for (size_t i = 0; i < extra; ++i) {
        if (at >= length) return false;
        const unsigned char next = in[at];
        const bool fits = i == 0 ? secondByteFits(lead, next) : (next & 0xC0) == 0x80;
        if (!fits) return false;
        cp = (cp << 6) | (next & 0x3F);
        ++at;
    }
    return true;
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Reads one character from wide units, joining a surrogate pair; false for an
// unpaired surrogate or a value beyond U+10FFFF.
bool decodeWide(const wchar_t* in, size_t count, size_t& at, char32_t& cp)
{
    cp = static_cast<char32_t>(in[at++]);
    if (isHighSurrogate(cp) && at < count && isLowSurrogate(static_cast<char32_t>(in[at]))) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(in[at++]) - 0xDC00);
        return true;
    }
    return cp <= 0x10FFFF && !isHighSurrogate(cp) && !isLowSurrogate(cp);
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Lenient mode skips what does not decode; strict mode stops with false.
bool utf8ToWide(const char* bytes, size_t length, std::wstring& wide, bool strict)
{
    wide.clear();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    for (size_t at = 0; at < length;) {
        char32_t cp = 0;
        if (decodeUtf8(in, length, at, cp)) wide += static_cast<wchar_t>(cp);
        else if (strict) return false;
    }
    return true;
}

bool wideToUtf8(const wchar_t* units, size_t count, std::string& narrow, bool strict)
{
    narrow.clear();
    for (size_t at = 0; at < count;) {
        char32_t cp = 0;
        if (decodeWide(units, count, at, cp)) appendUtf8(narrow, cp);
        else if (strict) return false;
    }
    return true;
}

} // namespace

bool utf8ToWideString(const char* bytes, size_t length, std::wstring& wide)
{
    return utf8ToWide(bytes, bytes == nullptr ? 0 : length, wide, false);
}

bool utf8ToWideString(const std::string& bytes, std::wstring& wide)
{
    return utf8ToWide(bytes.data(), bytes.size(), wide, false);
}

bool toNarrowString(const wchar_t* units, size_t count, std::string& narrow)
{
    return wideToUtf8(units, units == nullptr ? 0 : count, narrow, false);
}

bool toNarrowString(const std::wstring& wide, std::string& narrow)
{
    return wideToUtf8(wide.data(), wide.size(), narrow, false);
}

bool toWideString(const char* bytes, int32_t length, std::wstring& wide)
{
    wide.clear();
    if (length <= 0) return true;
    if (bytes == nullptr || !utf8ToWide(bytes, static_cast<size_t>(length), wide, true)) {
        wide.clear();
        return false;
    }
    return true;
}

bool toAnsiString(const wchar_t* units, int32_t count, std::string& narrow)
{
    narrow.clear();
    if (count <= 0) return true;
    if (units == nullptr || !wideToUtf8(units, static_cast<size_t>(count), narrow, true)) {
        narrow.clear();
        return false;
    }
    return true;
}

} // namespace vemo::system::util
