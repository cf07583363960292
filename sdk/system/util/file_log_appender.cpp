/*
 * Keeps one log file open and writes records to it, flushing after each write, as plain text or as
 * encrypted blocks. The constructors prepare the folder and open the file; append then formats a
 * record, passes it to write and checks the size afterwards. file_ is the state the rest depends
 * on: it stays null after a failed set-up or reopen, and append then drops records. rotate closes
 * the file, so its callers here open it again, and openFile takes the size count anew. cipher_
 * decides whether append writes blocks or plain lines.
 */
#include "system/util/file_log_appender.h"

#include "system/util/detail/log_file_cipher.h"
#include "system/util/file_helpers.h"
#include "system/util/log_file_public_key.h"
#include "system/util/log_line_format.h"
#include "system/util/logger.h"
#include "system/util/path_text.h"
#include "system/util/wide_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace vemo::system::util {

namespace {

const Logger& logLogger()
{
    static const Logger logger("vemo.system.util.log");
    return logger;
}

// fopen with a file mode of 0640 for new files: logs are not for every user.
// Opened without waiting, so a pipe nobody reads is refused instead of hanging.
std::FILE* openLogStream(const std::string& path, const char* mode)
{
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK;
    if (mode[0] == 'a')
        flags |= O_APPEND;
    else
        flags |= O_TRUNC;
    // Access modes are values, not bits to add up, so O_WRONLY has to be taken out before O_RDWR
    // goes in.
    if (std::strchr(mode, '+'))
        flags = (flags & ~O_WRONLY) | O_RDWR;
    // O_NONBLOCK is wanted for the open alone. It is cleared right afterwards, since a later write
    // to a slow pipe should wait rather than fail with EAGAIN.
    const int descriptor = ::open(path.c_str(), flags, 0640);
    if (descriptor < 0)
        return nullptr;
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = ::fdopen(descriptor, mode);
    // The stream owns the descriptor only once fdopen succeeded; until then it has to be closed
    // here.
    if (!stream)
        ::close(descriptor);
    return stream;
}

std::wstring toWide(const std::string& path)
{
    std::wstring wide;
    utf8ToWideString(path, wide);
    return wide;
}

// Both separators are accepted; backups and reopen use this one form.
std::string withNativeSeparators(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', pathSeparator);
    return path;
}

std::string toNarrow(const std::wstring& path)
{
    std::string narrow;
    toNarrowString(path, narrow);
    return withNativeSeparators(narrow);
}

} // namespace

// The limit is computed in 64 bits: 5 configured megabytes give 5 * 1024000 = 5120000 bytes, and
// even 65535 cannot overflow. When the folder cannot be made, file_ stays null and the object
// remains usable but silent.
FileLogAppender::FileLogAppender(const std::string& path, LogLevel level, bool append, std::uint16_t maxFileSizeMB,
                                 std::uint16_t maxBackupIndex, bool encrypt)
    : LogAppender(level), widePath_(toWide(path)), path_(withNativeSeparators(path)), maxFileSize_(maxFileSizeMB * bytesPerMegabyte),
      maxBackupIndex_(maxBackupIndex), encrypt_(encrypt), sizeRotation_(true)
{
    if (!prepareFolder())
        return;
    if (encrypt_)
        openEncrypted();
    else
        openPlain(append);
}

// With sizeRotation_ false, append never compares the size with maxFileSize_, so the value set
// here has no effect on this kind of file.
FileLogAppender::FileLogAppender(const std::wstring& path, LogLevel level, bool writeByteOrderMark)
    : LogAppender(level), widePath_(path), path_(toNarrow(path)), maxFileSize_(bytesPerMegabyte), maxBackupIndex_(0),
      encrypt_(false), sizeRotation_(false)
{
    if (!prepareFolder())
        return;
    if (!openFile("w+")) {
        reportOpenFailure();
        return;
    }
    if (writeByteOrderMark)
        write("\xEF\xBB\xBF", 3);
}

FileLogAppender::~FileLogAppender()
{
    if (file_)
        std::fclose(file_);
}

bool FileLogAppender::prepareFolder()
{
    const std::string folder = getDirectoryPart(normalizeSeparators(path_));
    // A bare file name has no folder part and needs no preparation.
    if (folder.empty() || isDirectory(folder))
        return true;
    bool created = false;
    try {
        created = createDirectories(folder);
    } catch (const std::exception&) {
        // createDirectories can throw on file-system errors; that counts as a plain failure here,
        // so a bad log path does not throw out of the constructor.
        created = false;
    }
    if (!created)
        logLogger().warn("Failed to create log file path %s .", folder.c_str());
    return created;
}

bool FileLogAppender::openFile(const char* mode)
{
    file_ = openLogStream(path_, mode);
    if (!file_)
        return false;
    struct stat info {};
    regularFile_ = ::fstat(::fileno(file_), &info) == 0 && S_ISREG(info.st_mode);
    // Counted from here on: the size test needs no call into the file system.
    fseeko(file_, 0, SEEK_END);
    // An existing file opened for appending starts with its old length, so lines from earlier runs
    // count towards the limit.
    const auto size = ftello(file_);
    fileSize_ = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    return true;
}

void FileLogAppender::write(const void* bytes, std::size_t length)
{
    const bool written = std::fwrite(bytes, 1, length, file_) == length;
    // Most errors show only when the buffer goes out.
    if (std::fflush(file_) == 0 && written) {
        fileSize_ += length;
        return;
    }
    // errno is saved first because clearerr and the logging calls may change it. Clearing the
    // stream's error flag gives the next record a fresh attempt.
    const int error = errno;
    std::clearerr(file_);
    ++failedWrites_;
    if (writeFailureWarned_)
        return;
    // A full disk can fail one write after another, so later failures only raise failedWrites_.
    writeFailureWarned_ = true;
    logLogger().warn("Failed to write log file %s: %s", path_.c_str(), std::strerror(error));
}

void FileLogAppender::reportOpenFailure()
{
    logLogger().warn("Failed to open log file %s for append", path_.c_str());
}

void FileLogAppender::openEncrypted()
{
    // The key is wrapped before anything is touched: lines that nobody could
    // decrypt are never written, and no old file is rotated away for nothing.
    std::string header;
    cipher_ = detail::LogFileCipher::create(getLogFilePublicKey(), header);
    if (!cipher_) {
        logLogger().warn("Failed to encrypt log file %s: no usable public key", path_.c_str());
        return;
    }
    // A file under an unknown key cannot be continued, nor may it be truncated.
    if (!rotate()) {
        logLogger().warn("Failed to rotate log file %s; not writing it", path_.c_str());
        cipher_.reset();
        return;
    }
    if (!openFile("wb")) {
        reportOpenFailure();
        return;
    }
    write(header.data(), header.size());
}

void FileLogAppender::openPlain(bool append)
{
    if (!append && !rotate())
        warnRotationFailed();
    // Append mode suits both outcomes: after a rotation it creates a new file, and after a failed
    // one it keeps the old lines.
    if (!openFile("a"))
        reportOpenFailure();
}

void FileLogAppender::append(const std::shared_ptr<const LogData>& record)
{
    // This check also protects encrypted logs: openEncrypted leaves file_ null when it has no
    // cipher, so such a record never reaches the plain branch below.
    if (!file_)
        return;
    if (cipher_) {
        writeEncrypted(*record);
    } else {
        const std::string line = formatLogLine(*record);
        write(line.data(), line.size());
    }
    // Checked after the write, so a record is never split between files. With a limit of 1024000,
    // a 50-byte line added at 1023990 brings the file to 1024040, and then it rotates.
    if (sizeRotation_)
        rotateBySize();
}

void FileLogAppender::writeEncrypted(const LogData& record)
{
    std::string prefix = formatLogLinePrefix(record);
    if (prefix.size() > maxLogLinePrefixLength)
        prefix.resize(maxLogLinePrefixLength);
    pending_.append(prefix).append(record.stringOfLog).append("\n");
    const std::size_t block = detail::LogFileCipher::blockLength;
    std::size_t offset = 0;
    while (offset < pending_.size()) {
        // Each record is cut into blocks of its own. One of two and a half blocks takes three
        // writes, the last padded by writeBlock, and the next record starts on a block boundary.
        const std::size_t length = std::min(block, pending_.size() - offset);
        writeBlock(pending_.data() + offset, length);
        offset += length;
    }
    pending_.clear();
}

void FileLogAppender::writeBlock(const char* bytes, std::size_t length)
{
    unsigned char plain[detail::LogFileCipher::blockLength] = {};
    unsigned char encrypted[detail::LogFileCipher::blockLength];
    // length must not exceed blockLength. Bytes after a short piece keep the zeros set above, and
    // the padded block counts in full towards the file size.
    std::memcpy(plain, bytes, length);
    if (!cipher_->encryptBlock(plain, encrypted))
        return;
    write(encrypted, sizeof(encrypted));
}

void FileLogAppender::rotateBySize()
{
    // A device or pipe has no size to keep in bounds and is never moved.
    if (!regularFile_ || fileSize_ < maxFileSize_)
        return;
    if (cipher_) {
        rotateEncrypted();
        return;
    }
    const bool moved = rotate();
    if (!moved)
        warnRotationFailed();
    // "w" is used only once the old file is out of the way; otherwise it would erase lines that
    // were not backed up. After a failed move the size is still over the limit, so the next record
    // tries again.
    if (!openFile(moved ? "w" : "a"))
        reportOpenFailure();
}

void FileLogAppender::rotateEncrypted()
{
    std::string header;
    // The new cipher is made before rotate closes anything, so a key failure leaves the current
    // file open and usable.
    auto next = detail::LogFileCipher::create(getLogFilePublicKey(), header);
    if (!next) {
        // Keep writing the current file under its own key.
        if (!rotationWarned_)
            logLogger().warn("Failed to encrypt log file %s: no usable public key", path_.c_str());
        rotationWarned_ = true;
        return;
    }
    if (!rotate()) {
        warnRotationFailed();
        // The old file goes on under the old cipher_; the new header is discarded, as it belongs
        // to a key this file does not use.
        if (!openFile("ab"))
            reportOpenFailure();
        return;
    }
    if (!openFile("wb")) {
        reportOpenFailure();
        return;
    }
    // The cipher is swapped only after the new file is open, and the header goes out before any
    // record encrypted with it.
    cipher_ = std::move(next);
    write(header.data(), header.size());
}

void FileLogAppender::warnRotationFailed()
{
    if (rotationWarned_)
        return;
    rotationWarned_ = true;
    logLogger().warn("Failed to rotate log file %s; appending to it", path_.c_str());
}

bool FileLogAppender::rotate()
{
    // Goes from the oldest backup down, because moveFile refuses an existing destination. With
    // three backups, .3 is deleted, .2 becomes .3 and .1 becomes .2, which frees .1 for the
    // current file. With none the loop does not run.
    for (unsigned i = maxBackupIndex_; i >= 1; --i) {
        if (!isFile(backupName(i)))
            continue;
        if (i == maxBackupIndex_)
            deleteFile(backupName(i));
        else
            moveFile(backupName(i + 1), backupName(i));
    }
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    // Nothing to move, or a device or pipe that must stay: both count as success, and the caller
    // may open the path again.
    if (!isFile(path_))
        return true;
    if (maxBackupIndex_ > 0)
        return moveFile(backupName(1), path_);
    return deleteFile(path_);
}

std::string FileLogAppender::backupName(unsigned index) const
{
    return path_ + "." + std::to_string(index);
}

} // namespace vemo::system::util
