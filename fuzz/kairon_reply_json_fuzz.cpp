// The reply reader against JsonCpp's Reader on the same text: both accept or both
// refuse, and what they accept is the same value, types and bits of reals included.
#include "robot_platforms/detail/kairon_reply_json_reader.h"

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

namespace {

// Runs one input through JsonCpp's Reader and readReplyJson, then walks both results together. A
// type mismatch fails before any value is compared, and containers recurse element by element.
bool same(const Json::Value& a, const Json::Value& b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::realValue: {
        const double x = a.asDouble(), y = b.asDouble();
        // Compares bits because == would take 0.0 and -0.0 as equal.
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Json::arrayValue:
    case Json::objectValue: {
        // The loop below tests only i against its end, so equal sizes are what keep j inside b.
        if (a.size() != b.size())
            return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i.name() != j.name() || !same(*i, *j))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    Json::Value expected;
    bool expectedOk = false;
    try {
        // If JsonCpp throws, expectedOk stays false, which counts as a refusal. readReplyJson runs
        // outside the try, so an exception from it ends the run.
        expectedOk = Json::Reader().parse(text, text + size, expected, false);
    } catch (const std::exception&) {
    }

    // The vector starts zeroed, so zero bytes follow the copied text.
    std::vector<char> copy(size + 1 + vemo::robot_platforms::detail::replyJsonPadding);
    std::memcpy(copy.data(), text, size);
    Json::Value actual;
    const bool actualOk = vemo::robot_platforms::detail::readReplyJson(copy.data(), size, actual);
    if (actualOk != expectedOk || (actualOk && !same(actual, expected)))
        std::abort();
    return 0;
}
