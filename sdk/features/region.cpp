/*
 * Converts a sweep region to JSON and back through one member table. Two small rules serve the
 * fields that need their own treatment: the fixed array of four corners and the unsigned number.
 */
#include "features/region.h"

#include "system/codec/json_record.h"

#include <algorithm>

using vemo::features::Region;

namespace {

using Corners = std::array<vemo::core::Vector2f, 4>;

// Member rule for the corner array; unlike a vector, it has a fixed size, so decoding fills slots
// in place.
struct CornerList {
    Json::Value encode(const Corners& corners) const {
        Json::Value out(Json::arrayValue);
        for (const auto& corner : corners) {
            out.append(vemo::core::toJson(corner));
        }
        return out;
    }
    void decode(const Json::Value& json, Corners& corners) const {
        // Leaves the corners as they were, which is zero in a fresh Region.
        if (!json.isArray()) {
            return;
        }
        // Keeps the index inside the array: six points give 4, and two give 2, leaving the last
        // two corners untouched.
        const Json::ArrayIndex count = std::min<Json::ArrayIndex>(json.size(), 4);
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            corners[i] = vemo::core::fromJson<vemo::core::Vector2f>(json[i]);
        }
    }
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

// Written unsigned, read through asInt() as the robots send it.
struct UIntReadAsInt {
    Json::Value encode(uint32_t value) const { return Json::Value(value); }
    void decode(const Json::Value& json, uint32_t& value) const {
        // The cast wraps a negative number: -1 becomes 4294967295.
        value = static_cast<uint32_t>(json.asInt());
    }
    template <typename F>
    bool fits(const Json::Value&) const { return true; }
};

} // namespace

VEMO_JSON_RECORD(Region,
                 member("id", &Region::id),
                 member("label", &Region::label),
                 member("points", &Region::corners, CornerList{}),
                 member("rad", &Region::rad),
                 member("type", &Region::type),
                 member("number", &Region::number, UIntReadAsInt{}))
