// Primitives shared by the map file reader and writer: exact stream moves,
// length-prefixed strings, metadata blocks, fixed fields and body compression,
// each failing with a CompositeMapException code word. Stateless; any thread.
#pragma once

#include "core/metadata.h"
#include "robot_platforms/objects/composite_map_exception.h"
#include "system/io/detail/little_endian.h"
#include "system/io/i_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::objects {

class CompositeMapRwImplBase {
public:
    using Bytes = std::vector<uint8_t>;
    using Override = std::pair<const char*, std::string>;

    enum CompressionType : int { CompressionUnsupported = -1, CompressionNone = 0, CompressionRle = 1 };

    static void exactRead(system::io::IStream& stream, size_t count, const char* word, void* buffer);
    static void exactWrite(system::io::IStream& stream, size_t count, const char* word, const void* buffer);

    // 16-bit length, then the bytes; over 65535 bytes: "Utf8StringTooLong".
    static void serializeStrAppToMem(const std::string& text, Bytes& buffer);
    static const uint8_t* deserializeStrFromMem(const uint8_t* begin, const uint8_t* end, std::string& text);
    static void deserializeStrFromStream(system::io::IStream& stream, std::string& text);

    // Copies the field's little-endian bytes, or raises the field's code word.
    template <typename T>
    static const uint8_t* deserializeNumValFromMem_T(const uint8_t* begin, const uint8_t* end, T& value,
                                                     const char* word)
    {
        if (static_cast<size_t>(end - begin) < sizeof(T)) VEMO_THROW_COMPOSITE_MAP(word);
        value = system::io::detail::loadLittleEndian<T>(begin);
        return begin + sizeof(T);
    }

    template <typename T>
    static void appendNum(Bytes& buffer, T value)
    {
        uint8_t bytes[sizeof(T)];
        system::io::detail::storeLittleEndian(value, bytes);
        buffer.insert(buffer.end(), bytes, bytes + sizeof(T));
    }

    // 16-bit entry count, then key and value strings; a repeated key keeps its first value.
    static const uint8_t* deserializeMetadataFromMem(const uint8_t* begin, const uint8_t* end,
                                                     core::Metadata& metadata);
    static void deserializeMetadataFromStream(system::io::IStream& stream, core::Metadata& metadata);
    static void serializeMetadataAppToMem(const core::Metadata& metadata, Bytes& buffer);
    // Key absent: written first; present: at its sorted place with the given value.
    static void serializeMetadataWithOverwriteKvAppToMem(const core::Metadata& metadata, const std::string& key,
                                                         Bytes& buffer, const std::string& value);
    // The same for several keys; absent ones go first, in the given order.
    static void serializeMetadataWithOverridesAppToMem(const core::Metadata& metadata,
                                                       const Override* overrides, size_t overrideCount,
                                                       Bytes& buffer);

    // Absent, "" or "no_compression" => 0, "rle" => 1, anything else => -1.
    static int getCompressionType(const core::Metadata& metadata);
    static void doCompressAppend(int type, const uint8_t* source, size_t count, Bytes& buffer);
    static void doDecompressAppend(int type, const uint8_t* source, size_t count, Bytes& buffer);
};

} // namespace vemo::robot_platforms::objects
