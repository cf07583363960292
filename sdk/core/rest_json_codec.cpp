/*
 * Writes a line as an object with its id and two nested end points, and a list as an array of such
 * objects. Both ends share one pair of helpers, told by member pointers which fields to use. The
 * list codec goes through toRestJson and fromRestJson for each line, so a change to the single
 * form carries over.
 */
#include "core/rest_json_codec.h"

#include "system/codec/json_record.h"
#include "core/line.h"

using vemo::core::Line;

namespace {

// One end of a line as a {"x","y"} object of the two float fields.
struct LineEnd {
    // Pointers to members, not to data: they name a field and need a Line to be applied to.
    float Line::*x;
    float Line::*y;
};
constexpr LineEnd lineStart{&Line::startX, &Line::startY};
constexpr LineEnd lineEnd{&Line::endX, &Line::endY};

Json::Value encodeEnd(const Line& line, const LineEnd& end) {
    Json::Value out;
    out["x"] = vemo::core::jsonNumber(line.*end.x);
    out["y"] = vemo::core::jsonNumber(line.*end.y);
    return out;
}

void decodeEnd(const Json::Value& json, Line& line, const LineEnd& end) {
    // A missing or null coordinate reads as 0, which is what asDouble returns for null.
    line.*end.x = static_cast<float>(vemo::core::memberOrNull(json, "x").asDouble());
    line.*end.y = static_cast<float>(vemo::core::memberOrNull(json, "y").asDouble());
}

} // namespace

Json::Value vemo::core::RestJsonCodec<Line>::encode(const Line& line) {
    Json::Value out;
    out["id"] = line.id;
    out["startp"] = encodeEnd(line, lineStart);
    out["endp"] = encodeEnd(line, lineEnd);
    return out;
}

Line vemo::core::RestJsonCodec<Line>::decode(const Json::Value& json) {
    Line line;
    line.id = memberOrNull(json, "id").asInt();
    decodeEnd(memberOrNull(json, "startp"), line, lineStart);
    decodeEnd(memberOrNull(json, "endp"), line, lineEnd);
    return line;
}

Json::Value vemo::core::RestJsonCodec<std::vector<Line>>::encode(const std::vector<Line>& lines) {
    // Made an array from the start, so an empty list is written as [] and not as null.
    Json::Value out(Json::arrayValue);
    for (const Line& line : lines) {
        out.append(toRestJson(line));
    }
    return out;
}

std::vector<Line> vemo::core::RestJsonCodec<std::vector<Line>>::decode(const Json::Value& json) {
    std::vector<Line> lines;
    // Null and plain scalars have size 0 in jsoncpp, so they decode to an empty list without an
    // error.
    const Json::ArrayIndex count = json.size();
    lines.reserve(count);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        lines.push_back(fromRestJson<Line>(json[i]));
    }
    return lines;
}
