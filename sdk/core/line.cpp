/*
 * Carries lines as packed binary records instead of named members. A single line is a blob of
 * exactly one record and shares the pack and unpack functions with the list form.
 */
#include "core/line.h"

#include "system/codec/json_record.h"
#include "core/packed_blob.h"

#include <stdexcept>

using vemo::core::Line;
using vemo::core::LINE_RECORD_SIZE;
using vemo::core::PackedRecordReader;
using vemo::core::PackedRecordWriter;

namespace {

// Four 4-byte floats and a 4-byte integer make 20 bytes; the order here must match unpackLine,
// since nothing in the record marks its fields.
void packLine(const Line& line, PackedRecordWriter& out) {
    out.putFloat(line.startX);
    out.putFloat(line.startY);
    out.putFloat(line.endX);
    out.putFloat(line.endY);
    out.putInt32(line.id);
}

Line unpackLine(PackedRecordReader& in) {
    Line line;
    line.startX = in.getFloat();
    line.startY = in.getFloat();
    line.endX = in.getFloat();
    line.endY = in.getFloat();
    line.id = in.getInt32();
    return line;
}

} // namespace

Json::Value vemo::core::JsonCodec<Line>::encode(const Line& value) {
    return encodePackedBlob(std::vector<Line>{value}, LINE_RECORD_SIZE, packLine);
}

Line vemo::core::JsonCodec<Line>::decode(const Json::Value& json) {
    const std::vector<Line> lines = decodePackedBlob(json, LINE_RECORD_SIZE, unpackLine);
    // An empty blob or one with two records is refused, which also keeps front() off an empty
    // vector.
    if (lines.size() != 1) {
        throw std::invalid_argument("value");
    }
    return lines.front();
}

Json::Value vemo::core::JsonCodec<std::vector<Line>>::encode(const std::vector<Line>& value) {
    return encodePackedBlob(value, LINE_RECORD_SIZE, packLine);
}

// The number of records is not checked here, unlike for a single line.
std::vector<Line> vemo::core::JsonCodec<std::vector<Line>>::decode(const Json::Value& json) {
    return decodePackedBlob(memberOrNull(json, "lines"), LINE_RECORD_SIZE, unpackLine);
}
