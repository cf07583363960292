// Whole files as byte strings, for tests that check what code wrote or give
// it what to read. Test thread only.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace pilotdeck::test {

// Empty when the file cannot be read.
inline std::string readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file.
inline void writeFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace pilotdeck::test
