// Whole files as byte strings, for tests that check what code wrote or give
// it what to read. Test thread only.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace pilotdeck::test {

// Empty when the file cannot be read.
inline std::string readFileBytes(const std::string& path)
{
    // Through the stream buffer: a character iterator is slow in an unoptimised
    // build, and plug-in libraries read this way are megabytes.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the file.
inline void writeFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace pilotdeck::test
