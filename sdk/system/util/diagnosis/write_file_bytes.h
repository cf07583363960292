// Stores a byte sequence as a local file, replacing what was there. Used by the
// diagnosis clients for downloaded files; any thread. Paths are UTF-8 file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::system::util::diagnosis {

// True only when every byte reached the file. The bytes go to a temporary file beside
// the target, which replaces the target only once it is complete and closed, so a
// failure (a full disk included) leaves the old file and no partial one.
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool writeFileBytes(const std::string& path, const uint8_t* bytes, size_t count);

} // namespace vemo::system::util::diagnosis
