// Writes small zip archives for tests, with whatever entry names, Unix modes
// and CRCs a case needs (climbing or absolute names, links, a wrong CRC), which
// an archiver would refuse to make. Entries are stored, not compressed, but for
// runs of zeros, which are deflated as they are made (a gigabyte costs about a
// megabyte of archive and no more memory). Test thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pilotdeck::test {

struct ZipEntry {
    std::string name;
    // A link's data is its target.
    std::string data;
    // Unix type and permission bits, as in st_mode.
    uint32_t mode = 0100644;
    // Records a CRC that does not match the data, so unpacking fails.
    bool wrongCrc = false;
    // When not 0, the data is this many zero bytes, deflated.
    uint64_t zeros = 0;

    static ZipEntry file(std::string name, std::string data);
    // name ends with "/".
    static ZipEntry folder(std::string name);
    static ZipEntry link(std::string name, std::string target);
    static ZipEntry zeroFile(std::string name, uint64_t size);
};

// Throws std::runtime_error when the file cannot be written.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries);

} // namespace pilotdeck::test
