/*
 * Writes the bytes to a uniquely named temporary file, closes it and renames it over the target;
 * the counter behind those names is the one piece of state that calls share.
 */
#include "system/util/diagnosis/write_file_bytes.h"

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace vemo::system::util::diagnosis {
namespace {

std::string temporaryName(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    // In process 42 the first call, for a.bin, gets a.bin.tmp42-0; the next call ends in -1
    // whatever its path.
    return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool writeAll(std::FILE* file, const uint8_t* bytes, size_t count)
{
    size_t written = 0;
    while (written < count) {
        const size_t n = std::fwrite(bytes + written, 1, count - written, file);
        if (n == 0)
            return false;
        written += n;
    }
    return std::fflush(file) == 0;
}

} // namespace

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    return writeFileBytes(path, bytes.data(), bytes.size());
}

bool writeFileBytes(const std::string& path, const uint8_t* bytes, size_t count)
{
    const std::string temporary = temporaryName(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (!file)
        return false;
    bool ok = writeAll(file, bytes, count);
    // fclose stands first in the expression, so the stream is closed after a failed write too.
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}

} // namespace vemo::system::util::diagnosis
