/*
 * Packs the entries into one byte body and wraps it in base64. The body is a 32-bit count, one
 * presence bit per entry, all the values, then just the optional values that exist. Entries (5,
 * none) and (7, 9) give count 2, bitmap byte 2, then 5, 7 and 9: 17 bytes before base64. Decoding
 * must read the sections in that same order.
 */
#include "core/packed_value_entry.h"

#include "core/packed_record_reader.h"
#include "core/packed_record_writer.h"
#include "system/util/base64.h"

#include <stdexcept>

using vemo::core::PackedRecordReader;
using vemo::core::PackedRecordWriter;
using vemo::core::PackedValueEntry;
using Entries = std::vector<PackedValueEntry>;

Json::Value vemo::core::JsonCodec<Entries>::encode(const Entries& entries) {
    std::vector<uint8_t> bytes;
    bytes.reserve(512);
    PackedRecordWriter out(bytes);
    out.putUInt32(static_cast<uint32_t>(entries.size()));
    // Rounded up to whole bytes: 9 entries take 2, and entry 8 is bit 0 of the second byte.
    std::vector<uint8_t> bitmap((entries.size() + 7) / 8, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].optionalValue) {
            bitmap[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
        }
    }
    // The writer appends to this same vector, so the bitmap lands between the count and the
    // values.
    bytes.insert(bytes.end(), bitmap.begin(), bitmap.end());
    for (const PackedValueEntry& entry : entries) {
        out.putInt32(entry.value);
    }
    for (const PackedValueEntry& entry : entries) {
        if (entry.optionalValue) {
            out.putInt32(*entry.optionalValue);
        }
    }
    return Json::Value(system::util::base64Encode(bytes.data(), bytes.size()));
}

Entries vemo::core::JsonCodec<Entries>::decode(const Json::Value& json) {
    std::vector<uint8_t> bytes;
    if (!system::util::base64Decode(json.asString(), bytes)) {
        throw std::invalid_argument("value");
    }
    PackedRecordReader in(bytes.data(), bytes.size());
    const uint32_t count = in.getUInt32();
    // Every entry needs at least its 4-byte value and one bitmap bit.
    if (count > in.remaining() / 4) {
        throw std::invalid_argument("value");
    }
    // Allocated after the count check, so a count larger than the data could hold is refused
    // first.
    std::vector<uint8_t> bitmap((count + 7) / 8);
    for (uint8_t& byte : bitmap) {
        byte = in.getUInt8();
    }
    Entries entries(count);
    for (PackedValueEntry& entry : entries) {
        entry.value = in.getInt32();
    }
    for (uint32_t i = 0; i < count; ++i) {
        if ((bitmap[i / 8] >> (i % 8)) & 1) {
            // Optional values are stored without gaps, so they must be taken in entry order.
            entries[i].optionalValue = in.getInt32();
        }
    }
    return entries;
}
