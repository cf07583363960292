#include "support/zip_writer.h"

#include <boost/crc.hpp>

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

void put16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

uint32_t crcOf(const ZipEntry& entry)
{
    boost::crc_32_type crc;
    crc.process_bytes(entry.data.data(), entry.data.size());
    return entry.wrongCrc ? ~crc.checksum() : crc.checksum();
}

// Version, flags, method, time, date, CRC, sizes, name length: the part both headers share.
void putCommon(std::string& out, const ZipEntry& entry)
{
    put16(out, versionNeeded);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put16(out, dosDate);
    put32(out, crcOf(entry));
    put32(out, static_cast<uint32_t>(entry.data.size()));
    put32(out, static_cast<uint32_t>(entry.data.size()));
    put16(out, static_cast<uint32_t>(entry.name.size()));
}

} // namespace

ZipEntry ZipEntry::file(std::string name, std::string data)
{
    return ZipEntry{std::move(name), std::move(data), 0100644, false};
}

ZipEntry ZipEntry::folder(std::string name)
{
    return ZipEntry{std::move(name), std::string(), 040755, false};
}

ZipEntry ZipEntry::link(std::string name, std::string target)
{
    return ZipEntry{std::move(name), std::move(target), 0120777, false};
}

void writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    std::string body;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        const auto offset = static_cast<uint32_t>(body.size());
        put32(body, 0x04034b50);
        putCommon(body, entry);
        put16(body, 0);
        body += entry.name;
        body += entry.data;

        put32(directory, 0x02014b50);
        put16(directory, versionMadeBy);
        putCommon(directory, entry);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        const bool isFolder = (entry.mode & 0170000) == 040000;
        put32(directory, (entry.mode << 16) | (isFolder ? folderAttribute : 0));
        put32(directory, offset);
        directory += entry.name;
    }
    std::string end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    put16(end, static_cast<uint32_t>(entries.size()));
    put16(end, static_cast<uint32_t>(entries.size()));
    put32(end, static_cast<uint32_t>(directory.size()));
    put32(end, static_cast<uint32_t>(body.size()));
    put16(end, 0);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << body << directory << end;
    if (!out.flush()) {
        throw std::runtime_error("cannot write the zip file " + path);
    }
}

} // namespace pilotdeck::test
