/*
 * Computes the box around a rectangle given by its centre line, and converts the rectangle to and
 * from JSON. Encoding writes one flat form, while decoding picks between that form and one with
 * nested end points. The cached bounds are not part of either form, so a decoded rectangle needs
 * boundingBox() before its bounds are used.
 */
#include "core/oriented_rect.h"

#include "system/codec/json_record.h"
#include "core/vector2f.h"

#include <algorithm>
#include <cmath>

namespace vemo::core {

OrientedRect::OrientedRect(float startX_, float startY_, float endX_, float endY_, float halfWidth_)
    : startX(startX_), startY(startY_), endX(endX_), endY(endY_), halfWidth(halfWidth_) {
    boundingBox();
}

// Shifts both ends sideways by halfWidth and takes the extremes. Each axis tries both signs, so
// the signs of dx and dy need not match a real corner. From (0,0) to (10,0) with halfWidth 1, dx
// is 0 and dy is 1, giving x 0, y -1, width 10, height 2.
void OrientedRect::boundingBox() {
    const float angle = std::atan2(endY - startY, endX - startX);
    const float dx = std::sin(angle) * halfWidth;
    const float dy = std::cos(angle) * halfWidth;
    const float minX = std::min({startX - dx, startX + dx, endX - dx, endX + dx});
    const float maxX = std::max({startX - dx, startX + dx, endX - dx, endX + dx});
    const float minY = std::min({startY - dy, startY + dy, endY - dy, endY + dy});
    const float maxY = std::max({startY - dy, startY + dy, endY - dy, endY + dy});
    bounds = RectangleF(minX, minY, maxX - minX, maxY - minY);
}

} // namespace vemo::core

using vemo::core::OrientedRect;

VEMO_JSON_MEMBERS(OrientedRect,
                  member("sx", &OrientedRect::startX),
                  member("sy", &OrientedRect::startY),
                  member("ex", &OrientedRect::endX),
                  member("ey", &OrientedRect::endY),
                  member("halfwidth", &OrientedRect::halfWidth))

Json::Value vemo::core::JsonCodec<OrientedRect>::encode(const OrientedRect& value) {
    return encodeRecord(value);
}

OrientedRect vemo::core::JsonCodec<OrientedRect>::decode(const Json::Value& json) {
    const Json::Value* start = findMember(json, "start");
    const Json::Value* end = findMember(json, "end");
    // One of the two alone is not enough; the flat form is then read instead.
    if (start == nullptr || end == nullptr) {
        return decodeRecord<OrientedRect>(json);
    }
    const Vector2f from = fromJson<Vector2f>(*start);
    const Vector2f to = fromJson<Vector2f>(*end);
    // Filled field by field, because the five-value constructor would also compute the bounds.
    OrientedRect rect;
    rect.startX = from.x();
    rect.startY = from.y();
    rect.endX = to.x();
    rect.endY = to.y();
    rect.halfWidth = fromJson<float>(memberOrNull(json, "half_width"));
    return rect;
}
