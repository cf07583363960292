// A list of fixed-size records as one blob string, the records back to back in
// list order. Used by the codecs of lines, laser points and other packed lists.
// Pure functions, any thread.
//
//   void packLine(const Line& line, PackedRecordWriter& out) { out.putFloat(line.startX); ... }
//   Line unpackLine(PackedRecordReader& in) { Line line; line.startX = in.getFloat(); ... return line; }
//   Json::Value json = encodePackedBlob(lines, 20, packLine);
//   std::vector<Line> back = decodePackedBlob(json, 20, unpackLine);
#pragma once

#include "system/codec/byte_blob.h"
#include "core/packed_record_reader.h"
#include "core/packed_record_writer.h"

#include <stdexcept>

namespace vemo::core {

template <typename T, typename Pack>
Json::Value encodePackedBlob(const std::vector<T>& items, size_t recordSize, Pack pack) {
    std::vector<uint8_t> bytes;
    bytes.reserve(items.size() * recordSize);
    PackedRecordWriter writer(bytes);
    for (const T& item : items) {
        pack(item, writer);
    }
    return encodeByteBlob(bytes);
}

// Throws std::invalid_argument("value") unless the blob decodes to a whole
// number of records.
template <typename Unpack>
auto decodePackedBlob(const Json::Value& json, size_t recordSize, Unpack unpack) {
    const std::vector<uint8_t> bytes = decodeByteBlob(json);
    if (bytes.size() % recordSize != 0) {
        throw std::invalid_argument("value");
    }
    PackedRecordReader reader(bytes.data(), bytes.size());
    std::vector<decltype(unpack(reader))> items;
    items.reserve(bytes.size() / recordSize);
    while (reader.remaining() != 0) {
        items.push_back(unpack(reader));
    }
    return items;
}

} // namespace vemo::core
