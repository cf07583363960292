// Writes small ustar archives for tests, with entry types an archiver run by a
// user cannot add (a character device needs root). Test thread only.
#pragma once

#include <string>
#include <vector>

namespace pilotdeck::test {

struct TarEntry {
    std::string name;
    std::string data;
    // '0' a file, '5' a folder, '3' a character device.
    char type = '0';
};

// Throws std::runtime_error when the file cannot be written.
void writeTar(const std::string& path, const std::vector<TarEntry>& entries);

} // namespace pilotdeck::test
