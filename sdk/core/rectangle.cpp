/*
 * Converts float and integer rectangles through shared templates, so the two types differ in their
 * scalar alone. Encoding writes origin and size from the member table; decoding uses the same
 * table or, failing a usable x, derives the size from two opposite corners.
 */
#include "core/rectangle.h"

#include "system/codec/json_record.h"

namespace vemo::core {

// One table for both forms.
template <typename Vector>
struct JsonMembers<detail::_Rectangle<Vector>> {
    using Rect = detail::_Rectangle<Vector>;
    static constexpr auto list = std::make_tuple(member("x", &Rect::x),
                                                 member("y", &Rect::y),
                                                 member("width", &Rect::width),
                                                 member("height", &Rect::height));
};

namespace {

template <typename Rect>
Rect decodeRectangle(const Json::Value& json) {
    const Json::Value* x = findMember(json, "x");
    // x alone decides the form. A number is not empty() in jsoncpp, even 0, so a rectangle at x 0
    // still takes this branch, and any min or max members beside it are ignored.
    if (x != nullptr && !x->empty()) {
        return decodeRecord<Rect>(json);
    }
    using Scalar = typename Rect::Scalar;
    const Scalar minX = fromJson<Scalar>(memberOrNull(json, "min_x"));
    const Scalar minY = fromJson<Scalar>(memberOrNull(json, "min_y"));
    const Scalar maxX = fromJson<Scalar>(memberOrNull(json, "max_x"));
    const Scalar maxY = fromJson<Scalar>(memberOrNull(json, "max_y"));
    // Corners become origin and size: min (2, 1) and max (5, 3) give x 2, y 1, width 3, height 2.
    return Rect(minX, minY, static_cast<Scalar>(maxX - minX), static_cast<Scalar>(maxY - minY));
}

} // namespace
} // namespace vemo::core

using vemo::core::RectangleF;
using vemo::core::RectangleI;

Json::Value vemo::core::JsonCodec<RectangleF>::encode(const RectangleF& value) { return encodeRecord(value); }
RectangleF vemo::core::JsonCodec<RectangleF>::decode(const Json::Value& json) {
    return decodeRectangle<RectangleF>(json);
}

Json::Value vemo::core::JsonCodec<RectangleI>::encode(const RectangleI& value) { return encodeRecord(value); }
RectangleI vemo::core::JsonCodec<RectangleI>::decode(const Json::Value& json) {
    return decodeRectangle<RectangleI>(json);
}
