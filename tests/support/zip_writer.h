// Writes small zip archives for tests, with whatever entry names, Unix modes
// and CRCs a case needs (climbing or absolute names, links, a wrong CRC), which
// an archiver would refuse to make. Entries are stored, not compressed. Test
// thread only.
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

    static ZipEntry file(std::string name, std::string data);
    // name ends with "/".
    static ZipEntry folder(std::string name);
    static ZipEntry link(std::string name, std::string target);
};

// Throws std::runtime_error when the file cannot be written.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries);

} // namespace pilotdeck::test
