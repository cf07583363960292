/*
 * Wraps a C FILE for either reading or writing and reports a transfer as complete or not at all.
 * Both open overloads and adoptForWriting close the previous file first, then set the flags that
 * the other methods test before touching the handle; close and commit clear them again. The size
 * measured when opening for reading is what endOfStream compares the position with.
 */
#include "system/io/file_stream.h"

#include "system/util/logger.h"
#include "system/util/wide_text.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <unistd.h>

namespace vemo::system::io {
namespace {

const util::Logger& fileStreamLogger()
{
    static const util::Logger instance("vemo.system.io.FileStream");
    return instance;
}

std::string narrow(const std::wstring& wide)
{
    std::string text;
    util::toNarrowString(wide, text);
    return text;
}

// Keeps a failed ftell as -1 and caps large positions: 3000000000 becomes 2147483647.
int32_t clampToPosition(long value)
{
    if (value < 0) return -1;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

} // namespace

FileStream::~FileStream()
{
    close();
}

bool FileStream::open(const std::string& path, int32_t mode)
{
    close();
    path_.clear();
    util::utf8ToWideString(path, path_);
    return openFile(path, mode);
}

bool FileStream::open(const std::wstring& path, int32_t mode)
{
    close();
    path_ = path;
    return openFile(narrow(path), mode);
}

bool FileStream::adoptForWriting(int descriptor, const std::string& path)
{
    close();
    path_.clear();
    util::utf8ToWideString(path, path_);
    // Unlike fopen, fdopen with "wb" does not truncate, so counting the size from 0 suits a
    // descriptor of an empty file.
    file_ = ::fdopen(descriptor, "wb");
    if (file_ == nullptr) {
        ::close(descriptor);
        return false;
    }
    open_ = writable_ = true;
    readable_ = false;
    size_ = 0;
    return true;
}

bool FileStream::openFile(const std::string& narrowPath, int32_t mode)
{
    // The modes are not flags to combine: 3 is refused.
    if (mode != OpenRead && mode != OpenWrite) return false;
    file_ = std::fopen(narrowPath.c_str(), mode == OpenRead ? "rb" : "wb");
    if (file_ == nullptr) return false;
    open_ = true;
    readable_ = mode == OpenRead;
    writable_ = mode == OpenWrite;
    size_ = 0;
    // Measures by seeking to the end, then goes back so that the first read starts at byte 0. The
    // max turns a failed ftell into size 0.
    if (readable_ && std::fseek(file_, 0, SEEK_END) == 0) {
        size_ = std::max<int32_t>(0, clampToPosition(std::ftell(file_)));
        std::fseek(file_, 0, SEEK_SET);
    }
    return true;
}

void FileStream::close()
{
    // Makes closing repeatable, so the destructor does nothing after close or commit.
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
    open_ = readable_ = writable_ = false;
    size_ = 0;
}

bool FileStream::commit()
{
    if (file_ == nullptr) return false;
    // The flush must come first, since fsync covers only what has left the C buffer. Each later
    // call stands left of its &&, so it runs even after a failure and the file is still closed.
    bool committed = std::fflush(file_) == 0;
    committed = ::fsync(::fileno(file_)) == 0 && committed;
    committed = std::fclose(file_) == 0 && committed;
    file_ = nullptr;
    open_ = readable_ = writable_ = false;
    size_ = 0;
    return committed;
}

bool FileStream::endOfStream() const
{
    if (!readable_) return true;
    return clampToPosition(std::ftell(file_)) >= size_;
}

int32_t FileStream::read(void* destination, int32_t count)
{
    if (!readable_) return -1;
    if (count <= 0 || destination == nullptr) return 0;
    auto* bytes = static_cast<uint8_t*>(destination);
    size_t done = 0;
    const size_t wanted = static_cast<size_t>(count);
    while (done < wanted) {
        // The unlocked call skips the FILE's own lock, which relies on one thread using the stream
        // at a time.
        const size_t got = fread_unlocked(bytes + done, 1, wanted - done, file_);
        // Asked for 10 bytes with 4 left, the first pass takes 4, the second gets none and the
        // result is 0, with the position at the end.
        if (got == 0) {
            fileStreamLogger().warn("read file %s reach end of file", narrow(path_).c_str());
            return 0;
        }
        done += got;
    }
    return count;
}

int32_t FileStream::write(const void* source, int32_t count)
{
    if (!writable_) return -1;
    if (count <= 0 || source == nullptr) return 0;
    const auto* bytes = static_cast<const uint8_t*>(source);
    size_t done = 0;
    const size_t wanted = static_cast<size_t>(count);
    while (done < wanted) {
        const size_t wrote = fwrite_unlocked(bytes + done, 1, wanted - done, file_);
        if (wrote == 0) {
            fileStreamLogger().warn("failed to write to file %s, error %08x", narrow(path_).c_str(),
                          static_cast<unsigned>(wrote));
            return 0;
        }
        done += wrote;
    }
    // Added in 64 bits because the sum can pass the int32_t range; the stored size stops at
    // 2147483647.
    const int64_t grown = static_cast<int64_t>(size_) + count;
    size_ = static_cast<int32_t>(std::min<int64_t>(grown, std::numeric_limits<int32_t>::max()));
    return count;
}

int32_t FileStream::tell() const
{
    if (!open_) throw std::runtime_error("Stream can not seek");
    return clampToPosition(std::ftell(file_));
}

void FileStream::seek(int32_t origin, int32_t offset)
{
    if (!open_) throw std::runtime_error("Stream can not seek");
    int whence = SEEK_SET;
    switch (origin) {
    case SeekBegin: whence = SEEK_SET; break;
    case SeekEnd: whence = SEEK_END; break;
    case SeekCurrent: whence = SEEK_CUR; break;
    default: throw std::invalid_argument("type");
    }
    // The offset is added to the chosen origin, so SeekEnd with -4 lands four bytes before the
    // end.
    std::fseek(file_, offset, whence);
}

void FileStream::flush()
{
    if (!writable_) throw std::runtime_error("Stream can not write");
    // Hands buffered bytes to the operating system only; commit is what also syncs them to disk.
    std::fflush(file_);
}

} // namespace vemo::system::io
