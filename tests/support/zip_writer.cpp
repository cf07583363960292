/*
 * Builds a zip archive in memory and writes it out in one go. Each entry is first packed, either
 * stored as it is or deflated from a run of zeros, and its header and bytes are appended to the
 * body. A matching central directory record, holding the offset of that header, grows in a second
 * string. The file is then the body, the directory and an end record that says where the directory
 * starts.
 */
#include "support/zip_writer.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace pilotdeck::test {
namespace {

constexpr uint16_t versionNeeded = 20;
// Made on Unix, so the high half of the external attributes is the mode.
constexpr uint16_t versionMadeBy = (3u << 8) | versionNeeded;
// 1980-01-01 00:00 in DOS form.
constexpr uint16_t dosDate = (1u << 5) | 1u;
constexpr uint32_t folderAttribute = 0x10;
constexpr uint16_t stored = 0;
constexpr uint16_t deflated = 8;

// Zip numbers are little-endian, low byte first; bits above the lowest 16 are dropped.
void put16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The low half goes first: 0x04034b50 becomes the bytes 50 4b 03 04, which begin with "PK".
void put32(std::string& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// What an entry puts into the archive: its bytes as stored and their description.
struct PackedData {
    uint16_t method = stored;
    uint32_t crc = 0;
    // The unpacked size; the packed size is bytes.size(), and the two differ for deflated entries.
    uint32_t size = 0;
    std::string bytes;
};

uint32_t crcOf(const std::string& data)
{
    return static_cast<uint32_t>(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// Appends what deflate gives for `size` zeros from block, flushed as asked.
void deflateZeros(z_stream& stream, const std::string& block, uInt size, int flush, std::string& out)
{
    std::string chunk(1 << 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
    stream.avail_in = size;
    // A full output chunk may mean deflate has more to give, so it is called again until it leaves
    // room in the chunk.
    do {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        deflate(&stream, flush);
        out.append(chunk.data(), chunk.size() - stream.avail_out);
    } while (stream.avail_out == 0);
}

// Raw deflate of `count` zeros. A full flush forgets the history, so the
// blocks of one MiB come out the same every time: made once, then repeated.
PackedData deflatedZeros(uint64_t count)
{
    const std::string block(1 << 20, '\0');
    PackedData packed{deflated, 0, static_cast<uint32_t>(count), {}};
    z_stream stream{};
    // Negative window bits select raw deflate, without the zlib header and trailer, which is the
    // form a zip entry holds.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    std::string full;
    deflateZeros(stream, block, static_cast<uInt>(block.size()), Z_FULL_FLUSH, full);
    const uLong blockCrc = crcOf(block);
    uLong crc = crc32(0, nullptr, 0);
    // For 2.5 MiB the loop appends the ready-made block twice, and the remaining 524288 zeros are
    // deflated after it.
    for (uint64_t i = 0; i < count / block.size(); ++i) {
        packed.bytes += full;
        // Gives the CRC of the joined data from the two CRCs and the second part's length, without
        // reading the zeros again.
        crc = crc32_combine(crc, blockCrc, static_cast<z_off_t>(block.size()));
    }
    const auto rest = static_cast<uInt>(count % block.size());
    // Needed even when rest is 0: Z_FINISH writes the final block, without which the deflate
    // stream has no end.
    deflateZeros(stream, block, rest, Z_FINISH, packed.bytes);
    deflateEnd(&stream);
    packed.crc = static_cast<uint32_t>(crc32_combine(crc, crcOf(block.substr(0, rest)), rest));
    return packed;
}

PackedData storedData(const std::string& data)
{
    return PackedData{stored, crcOf(data), static_cast<uint32_t>(data.size()), data};
}

PackedData packedOf(const ZipEntry& entry)
{
    // A non-zero zeros count takes precedence, and data is then ignored.
    PackedData packed = entry.zeros != 0 ? deflatedZeros(entry.zeros) : storedData(entry.data);
    if (entry.wrongCrc) {
        // The complement differs from the true CRC in every bit, so it can never match by chance.
        packed.crc = ~packed.crc;
    }
    return packed;
}

// Version, flags, method, time, date, CRC, sizes, name length: the part both headers share.
void putCommon(std::string& out, const ZipEntry& entry, const PackedData& packed)
{
    put16(out, versionNeeded);
    put16(out, 0);
    put16(out, packed.method);
    put16(out, 0);
    put16(out, dosDate);
    put32(out, packed.crc);
    put32(out, static_cast<uint32_t>(packed.bytes.size()));
    put32(out, packed.size);
    put16(out, static_cast<uint32_t>(entry.name.size()));
}

} // namespace

ZipEntry ZipEntry::file(std::string name, std::string data)
{
    return ZipEntry{std::move(name), std::move(data), 0100644, false, 0};
}

ZipEntry ZipEntry::folder(std::string name)
{
    return ZipEntry{std::move(name), std::string(), 040755, false, 0};
}

ZipEntry ZipEntry::link(std::string name, std::string target)
{
    return ZipEntry{std::move(name), std::move(target), 0120777, false, 0};
}

ZipEntry ZipEntry::zeroFile(std::string name, uint64_t size)
{
    return ZipEntry{std::move(name), std::string(), 0100644, false, size};
}

void writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    std::string body;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        const PackedData packed = packedOf(entry);
        // Taken before the local header is appended, as the directory must point at the header's
        // first byte.
        const auto offset = static_cast<uint32_t>(body.size());
        put32(body, 0x04034b50);
        putCommon(body, entry, packed);
        // No extra field; its length ends the fixed part of the local header, and the name and
        // data follow.
        put16(body, 0);
        body += entry.name;
        body += packed.bytes;

        put32(directory, 0x02014b50);
        put16(directory, versionMadeBy);
        putCommon(directory, entry, packed);
        // Four empty fields: extra field length, comment length, disk number and internal
        // attributes.
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        const bool isFolder = (entry.mode & 0170000) == 040000;
        // The mode fills the high 16 bits: a folder with 040755 (0x41ED) gives 0x41ED0010.
        put32(directory, (entry.mode << 16) | (isFolder ? folderAttribute : 0));
        put32(directory, offset);
        directory += entry.name;
    }
    std::string end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    // The entry count appears twice, for this disk and for the whole archive, which are the same
    // here.
    put16(end, static_cast<uint32_t>(entries.size()));
    put16(end, static_cast<uint32_t>(entries.size()));
    put32(end, static_cast<uint32_t>(directory.size()));
    // The directory follows the body directly, so the body's size is the directory's offset.
    put32(end, static_cast<uint32_t>(body.size()));
    put16(end, 0);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << body << directory << end;
    // Flushing pushes out buffered bytes, so a late write error shows here; a failed open is
    // caught by the same test.
    if (!out.flush()) {
        throw std::runtime_error("cannot write the zip file " + path);
    }
}

} // namespace pilotdeck::test
