/*
 * Builds a ustar archive in memory, one header block per entry followed by its data, and writes it
 * out in one go. Names must be checked before headerOf, which copies them unbounded into the
 * header.
 */
#include "support/tar_writer.h"

#include <cstddef>
#include <fstream>
#include <stdexcept>

namespace pilotdeck::test {
namespace {

constexpr std::size_t blockSize = 512;

// An octal number of width - 1 digits and a NUL, at offset.
void putOctal(std::string& header, std::size_t offset, std::size_t width, unsigned long long value)
{
    // Digits are filled from the last to the first: 0644 in width 8 becomes "0000644" and a NUL.
    // Higher digits that do not fit are dropped.
    for (std::size_t digit = width - 1; digit-- > 0; value /= 8) {
        header[offset + digit] = static_cast<char>('0' + value % 8);
    }
    header[offset + width - 1] = '\0';
}

std::string headerOf(const TarEntry& entry)
{
    std::string header(blockSize, '\0');
    header.replace(0, entry.name.size(), entry.name);
    putOctal(header, 100, 8, entry.type == '5' ? 0755 : 0644);
    putOctal(header, 108, 8, 0);
    putOctal(header, 116, 8, 0);
    putOctal(header, 124, 12, entry.data.size());
    putOctal(header, 136, 12, 0);
    header[156] = entry.type;
    // The literal is split because "\000" would be read as a single character; the length 8
    // carries the text past its NUL.
    header.replace(257, 8, std::string("ustar\0" "00", 8));
    putOctal(header, 329, 8, entry.type == '3' ? 1 : 0);
    putOctal(header, 337, 8, entry.type == '3' ? 3 : 0);
    // The checksum is taken with its own field as spaces.
    header.replace(148, 8, 8, ' ');
    unsigned sum = 0;
    for (const char c : header) {
        sum += static_cast<unsigned char>(c);
    }
    // Width 7 gives six digits and a NUL, and leaves the field's eighth byte a space.
    putOctal(header, 148, 7, sum);
    return header;
}

} // namespace

void writeTar(const std::string& path, const std::vector<TarEntry>& entries)
{
    std::string archive;
    for (const TarEntry& entry : entries) {
        if (entry.name.size() >= 100) {
            throw std::runtime_error("tar entry name too long: " + entry.name);
        }
        archive += headerOf(entry);
        archive += entry.data;
        // Data is padded to full blocks: 700 bytes get 324 zeros. The outer remainder makes it 0
        // for exact multiples and empty data.
        archive.append((blockSize - entry.data.size() % blockSize) % blockSize, '\0');
    }
    // Two zero blocks mark the end of a tar archive.
    archive.append(2 * blockSize, '\0');
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << archive;
    if (!out.flush()) {
        throw std::runtime_error("cannot write the tar file " + path);
    }
}

} // namespace pilotdeck::test
