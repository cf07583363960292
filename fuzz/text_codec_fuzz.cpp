// Outside text through the decoders: base64, hexadecimal, UUID text, UTF-8 and
// numbers. Besides not crashing, decoded forms must re-encode consistently.
#include "system/util/base64.h"
#include "system/util/hex_text.h"
#include "system/util/number_text.h"
#include "system/util/text_split.h"
#include "system/util/text_transform.h"
#include "system/util/wide_text.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace vemo::system::util;

namespace {

// Traps instead of throwing, so no handler can swallow a broken rule, and unlike assert it stays
// active when NDEBUG is defined.
void check(bool condition)
{
    if (!condition) __builtin_trap();
}

void fuzzBase64(const std::string& text)
{
    std::vector<uint8_t> bytes;
    // The decoder must report true for any text but the empty one, even when it yields no bytes.
    check(base64Decode(text, bytes) == !text.empty());
    // Four characters carry three bytes, and an incomplete last group adds at most two: 7
    // characters allow 7 / 4 * 3 + 2 = 5 bytes.
    check(bytes.size() <= text.size() / 4 * 3 + 2);
    std::vector<uint8_t> again;
    if (!bytes.empty()) {
        // Compares bytes, not text, because different texts can decode to the same bytes.
        base64Decode(base64Encode(bytes.data(), bytes.size()), again);
        check(again == bytes);
    }
}

void fuzzHex(const std::string& text)
{
    const std::string bytes = hexDecode(text);
    // An empty result is a refusal or empty input and is not compared. Otherwise the whole text
    // must come back in lower case: "0AfF" as "0aff".
    if (!bytes.empty()) check(hexEncode(bytes) == toLower(text));
    std::vector<uint8_t> uuid;
    // Checks that the written form parses again, not that the bytes are equal.
    if (uuidFromString(text, uuid)) check(uuidFromString(uuidToString(uuid.data()), uuid));
}

void fuzzUtf8(const std::string& text)
{
    std::wstring wide;
    // This conversion must accept any bytes, malformed UTF-8 included.
    check(utf8ToWideString(text, wide));
    std::string narrow;
    check(toNarrowString(wide, narrow));
    // The strict overload takes an int32_t length, which a longer text would not fit.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return;
    const bool strict = toWideString(text.data(), static_cast<int32_t>(text.size()), wide);
    // narrow still comes from the first conversion; for text the strict one accepts, that round
    // trip must be lossless.
    if (strict) check(narrow == text);
}

void fuzzNumbers(const std::string& text)
{
    int32_t i32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    double d = 0;
    float f = 0;
    // Gives 0 to 36, so the odd radixes 0 and 1 are tried too: 'A' is 65, and 65 % 37 = 28. The
    // cast keeps a negative char from giving a negative radix.
    const int radix = text.empty() ? 10 : static_cast<uint8_t>(text[0]) % 37;
    parseInt(text, i32, radix);
    parseInt64(text, i64, radix);
    parseUInt64(text, u64);
    parseDouble(text, d);
    parseFloat(text, f);
    doubleToString(d);
    floatToString(f);
}

void fuzzSplit(const std::string& text)
{
    if (text.empty()) return;
    const char delimiter = text[0];
    // Ranges from 0 to 4, where 0 sets no limit on the parts: a text of 7 characters gives 2.
    const auto maximum = static_cast<int32_t>(text.size() % 5);
    for (bool collapse : {false, true}) {
        const std::vector<std::string> parts = split(text, delimiter, maximum, collapse);
        check(maximum <= 0 || parts.size() <= static_cast<size_t>(maximum));
        // Not an equality, since collapsing may drop delimiters; joining must just never make the
        // text longer.
        check(join(parts, std::string(1, delimiter)).size() <= text.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzzBase64(text);
    fuzzHex(text);
    fuzzUtf8(text);
    fuzzNumbers(text);
    fuzzSplit(text);
    return 0;
}
