/*
 * Wraps file operations for paths written with either separator, which nativePath or
 * normalizeSeparators converts before the system sees them. The whole-file readers share one path:
 * readWhole calls readFileUpTo, which checks the opened file and lets readToEnd fill a buffer the
 * caller resizes on demand. Failures come back mostly as false, an empty result or an outcome
 * code, but createDirectories and tempDirectory can also throw. The functions keep no state
 * between calls.
 */
#include "system/util/file_helpers.h"

#include "system/util/path_text.h"
#include "system/util/text_split.h"
#include "system/util/text_transform.h"
#include "system/util/wide_text.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

namespace vemo::system::util {

namespace fs = boost::filesystem;

namespace {

// Both separators are accepted on input.
fs::path nativePath(const std::string& path)
{
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', pathSeparator);
    return fs::path(native);
}

// unique_ptr does not call its deleter on null, so a failed fopen needs no special case.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr openForReading(const std::string& path)
{
    return FilePtr(std::fopen(nativePath(path).c_str(), "rb"));
}

// Size of an open stream, or -1; leaves the position at the start.
long long streamSize(std::FILE* file)
{
    if (fseeko(file, 0, SEEK_END) != 0)
        return -1;
    const auto size = static_cast<long long>(ftello(file));
    if (size < 0 || fseeko(file, 0, SEEK_SET) != 0)
        return -1;
    return size;
}

// Closes the descriptor on every way out of a scope. A negative value from a failed open may be
// held and is not closed; copying is barred because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// One read that EINTR does not end; -1 on an error.
ssize_t readSome(int fd, char* into, std::size_t size)
{
    ssize_t n;
    do
        n = ::read(fd, into, size);
    while (n < 0 && errno == EINTR);
    return n;
}

// Bytes read into buffer until the end, or until one past limit; -1 on an error.
long long readToEnd(int fd, std::uint64_t limit, std::uint64_t expected, const ReadBuffer& buffer)
{
    // Bytes past the size seen at the start arrive in steps, never all of the limit at once.
    constexpr std::uint64_t step = 1024 * 1024;
    // Needs expected <= limit, and keeps held <= capacity <= limit from then on. The buffer
    // callback must preserve earlier bytes when it resizes, and each call may move them, so the
    // pointer is fetched anew.
    std::uint64_t capacity = expected;
    char* bytes = buffer(static_cast<std::size_t>(capacity));
    std::uint64_t held = 0;
    for (;;) {
        if (held == capacity) {
            // At the size seen so far: one byte more tells the end from growth.
            char next = 0;
            const ssize_t n = readSome(fd, &next, 1);
            if (n <= 0)
                return n < 0 ? -1 : static_cast<long long>(held);
            // The probe byte lies past the limit. It is not stored, and limit + 1 tells the caller
            // the file is too large.
            if (held == limit)
                return static_cast<long long>(held + 1);
            // With limit 10 and expected 4, a file grown to 6 bytes fills 4, probes a fifth,
            // raises capacity to min(10, 4 + 1048576) = 10, then reads the sixth and meets the
            // end.
            capacity = std::min(limit, capacity + step);
            bytes = buffer(static_cast<std::size_t>(capacity));
            bytes[held++] = next;
            continue;
        }
        const ssize_t n = readSome(fd, bytes + held, static_cast<std::size_t>(capacity - held));
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        held += static_cast<std::uint64_t>(n);
    }
    // Trims the buffer to what was read; in the example from 10 bytes to 6.
    buffer(static_cast<std::size_t>(held));
    return static_cast<long long>(held);
}

// Whole content of a file; false when it cannot be opened or fully read.
template <typename Buffer>
bool readWhole(const std::string& path, Buffer& out)
{
    // Filled apart from out, so a failed read leaves the caller's buffer as it was.
    Buffer content;
    const auto read = readFileUpTo(path, std::numeric_limits<std::uint64_t>::max(), [&](std::size_t size) {
        content.resize(size);
        return reinterpret_cast<char*>(content.data());
    });
    if (read != FileRead::read)
        return false;
    out.swap(content);
    return true;
}

fs::file_status statusOf(const std::string& path)
{
    // With an error code, status does not throw; a missing path gets a status that is neither file
    // nor directory.
    boost::system::error_code error;
    return fs::status(nativePath(path), error);
}

} // namespace

bool isFile(const std::string& path)
{
    return fs::is_regular_file(statusOf(path));
}

bool isDirectory(const std::string& path)
{
    return fs::is_directory(statusOf(path));
}

// Works from the parent down by recursion, since create_directory makes a single level. It stops
// at an empty parent part or an existing directory.
bool createDirectories(const std::string& path)
{
    const std::string normal = normalizeSeparators(path);
    const std::string parent = getDirectoryPart(normal);
    // Throws for failures other than "not found".
    if (!parent.empty() && !fs::is_directory(fs::path(parent)) && !createDirectories(parent))
        return false;
    if (fs::is_directory(fs::path(normal)))
        return true;
    return fs::create_directory(fs::path(normal));
}

// Gives bare names, not paths, in no particular order. After a false return out may hold part of
// the names.
bool listDirectory(const std::string& path, std::vector<std::string>& out)
{
    out.clear();
    boost::system::error_code error;
    fs::directory_iterator it(nativePath(path), error);
    if (error)
        return false;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            return false;
        out.push_back(it->path().filename().string());
    }
    // A failed increment can also end the loop by making the iterator equal to end, so the error
    // is checked once more.
    return !error;
}

bool copyFile(const std::string& destination, const std::string& source)
{
    if (normalizePath(destination) == normalizePath(source))
        return false;
    boost::system::error_code error;
    fs::copy_file(nativePath(source), nativePath(destination), fs::copy_options::overwrite_existing, error);
    return !error;
}

bool moveFile(const std::string& destination, const std::string& source)
{
    // Moving a file onto itself counts as done, whereas copyFile refuses the same case.
    if (normalizePath(destination) == normalizePath(source))
        return true;
    const std::string from = nativePath(source).string();
    const std::string to = nativePath(destination).string();
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL and ENOSYS mean the file system or kernel lacks this operation. Other errors, such as
    // an existing target or a target on another file system, are final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without no-replace renames: a hard link fails on an existing target too.
    return ::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0;
}

bool deleteFile(const std::string& path)
{
    // On POSIX, remove also deletes an empty directory.
    return std::remove(nativePath(path).c_str()) == 0;
}

// The caller must close the stream; null means the open failed.
std::FILE* openFileWide(const std::wstring& path, const std::wstring& mode)
{
    std::string narrowPath, narrowMode;
    toNarrowString(path, narrowPath);
    toNarrowString(mode, narrowMode);
    return std::fopen(nativePath(narrowPath).c_str(), narrowMode.c_str());
}

std::string tempDirectory()
{
    return fs::temp_directory_path().string() + "/";
}

std::uint32_t getFileSize(const std::string& path)
{
    FilePtr file = openForReading(path);
    if (!file)
        return invalidFileSize;
    const long long size = streamSize(file.get());
    // Four GiB or more cannot be told apart from "cannot be opened": both are over any limit.
    if (size < 0 || size >= static_cast<long long>(invalidFileSize))
        return invalidFileSize;
    return static_cast<std::uint32_t>(size);
}

// An empty result stands for an empty file and for a failed read alike; readFileUpTo tells them
// apart.
std::string readTextFile(const std::string& path)
{
    std::string content;
    readWhole(path, content);
    return content;
}

std::vector<std::string> readLines(const std::string& path)
{
    const std::string content = readTextFile(path);
    // An empty or unreadable file gives no lines, whatever split makes of empty text.
    if (content.empty())
        return {};
    return split(removeCarriageReturns(content), '\n');
}

bool writeTextFile(const std::string& path, const std::string& content)
{
    FilePtr file(std::fopen(nativePath(path).c_str(), "wb"));
    if (!file)
        return false;
    if (content.empty())
        return false;
    // The content is written as one item, so the count is 1 only if all of it was accepted.
    const bool written = std::fwrite(content.data(), content.size(), 1, file.get()) == 1;
    // A failed flush (no space) must not be reported as written.
    return std::fclose(file.release()) == 0 && written;
}

std::vector<std::uint8_t> readFileBytes(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    readWhole(path, bytes);
    return bytes;
}

const char* fileReadError(FileRead outcome)
{
    // There is no default label; shortRead and values outside the enumeration reach the general
    // text below.
    switch (outcome) {
    case FileRead::read:
        return "";
    case FileRead::cannotOpen:
        return "failed to open file";
    case FileRead::notAFile:
        return "not a regular file";
    case FileRead::tooLarge:
        return "file too large";
    case FileRead::shortRead:
        break;
    }
    return "failed to read file";
}

FileRead readFileUpTo(const std::string& path, std::uint64_t limit, const ReadBuffer& buffer)
{
    // Without O_NONBLOCK a pipe's open would wait for a writer.
    const Descriptor file(::open(nativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return FileRead::cannotOpen;
    struct stat info {};
    // Asks about the open descriptor, not the path, so the type and size belong to the very file
    // that is read.
    if (::fstat(file.get(), &info) != 0)
        return FileRead::cannotOpen;
    if (!S_ISREG(info.st_mode))
        return FileRead::notAFile;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > limit)
        return FileRead::tooLarge;
    const long long read = readToEnd(file.get(), limit, size, buffer);
    // Fewer bytes than the size at the start means the file shrank or the read failed.
    if (read < 0 || static_cast<std::uint64_t>(read) < size)
        return FileRead::shortRead;
    // Catches growth during the read: with limit 10, a file of 10 bytes that grows to 12 makes
    // readToEnd return 11.
    if (static_cast<std::uint64_t>(read) > limit)
        return FileRead::tooLarge;
    return FileRead::read;
}

FileRead readFileUpTo(const std::string& path, std::uint64_t limit, std::string& out)
{
    std::string content;
    const FileRead read = readFileUpTo(path, limit, [&](std::size_t size) {
        content.resize(size);
        return &content[0];
    });
    // On any other outcome out keeps its former content.
    if (read == FileRead::read)
        out.swap(content);
    return read;
}

} // namespace vemo::system::util
