/*
 * Encodes and decodes the pieces of a map file: fixed numbers, strings, metadata blocks and packed
 * bodies. The append functions add to the end of the caller's buffer, so calling them in file
 * order lays out the file. The memory readers return the position after what they consumed, and
 * the caller passes it on as the next begin. Metadata blocks are built from the string functions,
 * and both stream directions end in exactRead or exactWrite. A failure is thrown and may leave the
 * output partly filled, so callers should drop it.
 */
#include "robot_platforms/objects/composite_map_rw_impl_base.h"

#include "system/codec/rle_codec.h"

#include <algorithm>
#include <limits>

namespace vemo::robot_platforms::objects {

namespace {

// IStream moves at most 2^31 - 1 bytes per call.
constexpr size_t STREAM_CHUNK = size_t(1) << 30;
// The largest values a 16-bit length or count prefix can hold. Without these limits the cast would
// wrap: 65536 would be stored as 0 and a reader would take the text for the next field.
constexpr size_t MAX_STRING = 65535;
constexpr size_t MAX_ENTRIES = 65535;

// The first matching override wins. When none matches, value is left untouched, so the caller must
// set it beforehand.
bool isOverridden(const std::string& key, const CompositeMapRwImplBase::Override* overrides, size_t count,
                  const std::string*& value)
{
    for (size_t i = 0; i < count; ++i) {
        if (key == overrides[i].first) {
            value = &overrides[i].second;
            return true;
        }
    }
    return false;
}

} // namespace

// Reads all count bytes or throws word; bytes already read stay in the buffer and the stream stays
// advanced. A request of 2.5 GiB becomes reads of 1, 1 and 0.5 GiB. A count of 0 does not touch
// the stream.
void CompositeMapRwImplBase::exactRead(system::io::IStream& stream, size_t count, const char* word, void* buffer)
{
    auto* out = static_cast<uint8_t*>(buffer);
    while (count > 0) {
        const size_t step = std::min(count, STREAM_CHUNK);
        // A short read is final: it is not retried for the rest.
        if (stream.read(out, static_cast<int32_t>(step)) != static_cast<int32_t>(step)) {
            VEMO_THROW_COMPOSITE_MAP(word);
        }
        out += step;
        count -= step;
    }
}

// Splits like exactRead. When a later chunk fails, the earlier ones have already been handed to
// the stream.
void CompositeMapRwImplBase::exactWrite(system::io::IStream& stream, size_t count, const char* word,
                                        const void* buffer)
{
    const auto* in = static_cast<const uint8_t*>(buffer);
    while (count > 0) {
        const size_t step = std::min(count, STREAM_CHUNK);
        if (stream.write(in, static_cast<int32_t>(step)) != static_cast<int32_t>(step)) {
            VEMO_THROW_COMPOSITE_MAP(word);
        }
        in += step;
        count -= step;
    }
}

void CompositeMapRwImplBase::serializeStrAppToMem(const std::string& text, Bytes& buffer)
{
    // Checked before anything is appended, so a text that is too long leaves the buffer as it was.
    // "rle" is stored as 03 00 72 6C 65.
    if (text.size() > MAX_STRING) VEMO_THROW_COMPOSITE_MAP("Utf8StringTooLong");
    appendNum(buffer, static_cast<uint16_t>(text.size()));
    buffer.insert(buffer.end(), text.begin(), text.end());
}

const uint8_t* CompositeMapRwImplBase::deserializeStrFromMem(const uint8_t* begin, const uint8_t* end,
                                                             std::string& text)
{
    uint16_t length = 0;
    begin = deserializeNumValFromMem_T(begin, end, length, "ReadUtf8StringLenFailed");
    // Compares the length with what is left before copying: a prefix of 10 with 4 bytes remaining
    // throws. It relies on begin not being past end, since a negative difference would turn into a
    // huge size.
    if (static_cast<size_t>(end - begin) < length) VEMO_THROW_COMPOSITE_MAP("ReadUtf8StringContentFailed");
    text.assign(reinterpret_cast<const char*>(begin), length);
    return begin + length;
}

void CompositeMapRwImplBase::deserializeStrFromStream(system::io::IStream& stream, std::string& text)
{
    uint8_t lengthBytes[2];
    exactRead(stream, 2, "ReadUtf8StringLenFailed", lengthBytes);
    // The prefix caps the allocation at 65535 bytes, however damaged the file is. An empty string
    // passes a count of 0 to exactRead, which then reads nothing.
    text.resize(system::io::detail::loadLittleEndian<uint16_t>(lengthBytes));
    exactRead(stream, text.size(), "ReadUtf8StringContentFailed", &text[0]);
}

const uint8_t* CompositeMapRwImplBase::deserializeMetadataFromMem(const uint8_t* begin, const uint8_t* end,
                                                                  core::Metadata& metadata)
{
    uint16_t count = 0;
    begin = deserializeNumValFromMem_T(begin, end, count, "ReadMetadataEntryCntFailed");
    std::string key, value;
    for (uint16_t i = 0; i < count; ++i) {
        begin = deserializeStrFromMem(begin, end, key);
        begin = deserializeStrFromMem(begin, end, value);
        // The map is not cleared first, so a key the caller already holds also wins over the one
        // in the file.
        metadata.emplace(key, value);
    }
    return begin;
}

// Takes exactly the block's bytes, leaving the stream at whatever follows the metadata. If it
// fails midway, the entries read so far remain in the map.
void CompositeMapRwImplBase::deserializeMetadataFromStream(system::io::IStream& stream, core::Metadata& metadata)
{
    uint8_t countBytes[2];
    exactRead(stream, 2, "ReadMetadataEntryCntFailed", countBytes);
    const uint16_t count = system::io::detail::loadLittleEndian<uint16_t>(countBytes);
    std::string key, value;
    for (uint16_t i = 0; i < count; ++i) {
        deserializeStrFromStream(stream, key);
        deserializeStrFromStream(stream, value);
        metadata.emplace(key, value);
    }
}

void CompositeMapRwImplBase::serializeMetadataAppToMem(const core::Metadata& metadata, Bytes& buffer)
{
    serializeMetadataWithOverridesAppToMem(metadata, nullptr, 0, buffer);
}

void CompositeMapRwImplBase::serializeMetadataWithOverwriteKvAppToMem(const core::Metadata& metadata,
                                                                      const std::string& key, Bytes& buffer,
                                                                      const std::string& value)
{
    // Holds only a pointer to the key's characters, which is valid because key outlives this call.
    const Override single(key.c_str(), value);
    serializeMetadataWithOverridesAppToMem(metadata, &single, 1, buffer);
}

void CompositeMapRwImplBase::serializeMetadataWithOverridesAppToMem(const core::Metadata& metadata,
                                                                    const Override* overrides,
                                                                    size_t overrideCount, Bytes& buffer)
{
    // The count precedes the entries, so it has to be known before any is written. With "name" and
    // "type" in the map and overrides for "name" and "size", it is 3: "size" goes first, then
    // "name" with its new value, then "type".
    size_t count = metadata.size();
    for (size_t i = 0; i < overrideCount; ++i) count += metadata.count(overrides[i].first) == 0 ? 1 : 0;
    if (count > MAX_ENTRIES) VEMO_THROW_COMPOSITE_MAP("MetadataTooManyEntries");
    appendNum(buffer, static_cast<uint16_t>(count));
    for (size_t i = 0; i < overrideCount; ++i) {
        // Keys present in the map are left to the second loop; writing them here as well would
        // break the count.
        if (metadata.count(overrides[i].first) != 0) continue;
        serializeStrAppToMem(overrides[i].first, buffer);
        serializeStrAppToMem(overrides[i].second, buffer);
    }
    for (const auto& entry : metadata) {
        const std::string* value = &entry.second;
        isOverridden(entry.first, overrides, overrideCount, value);
        serializeStrAppToMem(entry.first, buffer);
        serializeStrAppToMem(*value, buffer);
    }
}

// An unknown word is returned, not thrown. Type 0 has to be handled by the caller, since the two
// functions below throw for everything but RLE.
int CompositeMapRwImplBase::getCompressionType(const core::Metadata& metadata)
{
    auto found = metadata.find("compression");
    if (found == metadata.end() || found->second.empty() || found->second == "no_compression") {
        return CompressionNone;
    }
    return found->second == "rle" ? CompressionRle : CompressionUnsupported;
}

void CompositeMapRwImplBase::doCompressAppend(int type, const uint8_t* source, size_t count, Bytes& buffer)
{
    if (type != CompressionRle) VEMO_THROW_COMPOSITE_MAP("CompressTypeNotSupported");
    // The margin of 64 keeps the first room, count + 16, within the encoder's 32-bit capacity.
    if (count > std::numeric_limits<uint32_t>::max() - 64) VEMO_THROW_COMPOSITE_MAP("failed to RLEEncode()");
    const size_t start = buffer.size();
    // Kept in 64 bits so that growth past the 32-bit limit is noticed instead of wrapping. For 100
    // bytes the rooms tried are 116, 180 and 270.
    uint64_t room = count + 16;
    uint8_t first = core::RLE_FIRST_ESCAPE, second = core::RLE_SECOND_ESCAPE;
    uint32_t in = 0, out = 0;
    for (;;) {
        if (room > std::numeric_limits<uint32_t>::max()) VEMO_THROW_COMPOSITE_MAP("failed to RLEEncode()");
        buffer.resize(start + room);
        uint32_t capacity = static_cast<uint32_t>(room);
        const int result = core::RLEEncode(source, static_cast<uint32_t>(count), buffer.data() + start, capacity,
                                           first, second, in, out);
        if (result == 0) {
            // On success capacity holds the packed length, so the unused room is cut off. Bytes
            // before start are never changed.
            buffer.resize(start + capacity);
            return;
        }
        if (result != -1) VEMO_THROW_COMPOSITE_MAP("failed to RLEEncode()");
        // Geometric growth: escape-heavy input would otherwise copy quadratically.
        room += std::max<uint64_t>(64, room / 2);
    }
}

// Unpacks behind the buffer's present content. The source must not lie inside buffer, because
// resize may move the storage.
void CompositeMapRwImplBase::doDecompressAppend(int type, const uint8_t* source, size_t count, Bytes& buffer)
{
    if (type != CompressionRle) VEMO_THROW_COMPOSITE_MAP("DecompressTypeNotSupported");
    if (count > std::numeric_limits<uint32_t>::max()) VEMO_THROW_COMPOSITE_MAP("failed to RLEDecode()");
    const size_t start = buffer.size();
    const uint32_t packed = static_cast<uint32_t>(count);
    // First guess: twice the packed size, at least 16, at most the 32-bit limit. 5 packed bytes
    // get 16, 100 get 200.
    uint32_t capacity = static_cast<uint32_t>(
        std::min<uint64_t>(std::max<uint64_t>(16, 2ull * count), std::numeric_limits<uint32_t>::max()));
    buffer.resize(start + capacity);
    int result = core::RLEDecode(source, packed, buffer.data() + start, capacity);
    // Result 1 means the guess was too small, and capacity now holds the length needed. One retry
    // follows; if that does not give 0 either, the body is rejected.
    if (result == 1) {
        // The header's length is outside input: never allocate more than the body can produce.
        if (capacity > core::rleMaxUnpackedLength(count)) VEMO_THROW_COMPOSITE_MAP("failed to RLEDecode()");
        buffer.resize(start + capacity);
        result = core::RLEDecode(source, packed, buffer.data() + start, capacity);
    }
    if (result != 0) VEMO_THROW_COMPOSITE_MAP("failed to RLEDecode()");
    buffer.resize(start + capacity);
}

} // namespace vemo::robot_platforms::objects
