// Writes log lines to a file that rotates by size into numbered backups
// ("app.log" => "app.log.1" newest ... "app.log.N" oldest), optionally
// encrypting every line for the holder of an RSA private key. A device or pipe
// in the file's place is written in place and never rotated. Created by the log
// set-up or directly by start-up code; append runs on the log worker thread only.
#pragma once

#include "system/util/log_appender.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace vemo::system::util {

namespace detail {
class LogFileCipher;
}

class FileLogAppender : public LogAppender {
public:
    // Bytes per configured megabyte.
    static constexpr std::uint64_t bytesPerMegabyte = 1024000;

    // From a "files" entry: rotates by size. An encrypted file always starts anew.
    FileLogAppender(const std::string& path, LogLevel level, bool append, std::uint16_t maxFileSizeMB,
                    std::uint16_t maxBackupIndex, bool encrypt);
    // Truncates the file, optionally writes the UTF-8 byte-order mark; never rotates.
    FileLogAppender(const std::wstring& path, LogLevel level, bool writeByteOrderMark);
    ~FileLogAppender() override;
    FileLogAppender(const FileLogAppender&) = delete;
    FileLogAppender& operator=(const FileLogAppender&) = delete;

    void append(const std::shared_ptr<const LogData>& record) override;

    // Shifts the backups, closes the file and moves it to backup 1 (deletes it
    // without backups). Only regular files move: a device or pipe in the place
    // of the file or a backup stays where it is. False when a regular current
    // file is still in place.
    bool rotate();

    bool hasFile() const { return file_ != nullptr; }
    // Writes that did not reach the file; only the first one is logged.
    std::uint64_t failedWrites() const { return failedWrites_; }

private:
    bool prepareFolder();
    void openEncrypted();
    void openPlain(bool append);
    bool openFile(const char* mode);
    // Writes and flushes; counts the bytes only when they went out.
    void write(const void* bytes, std::size_t length);
    void reportOpenFailure();
    void writeEncrypted(const LogData& record);
    void writeBlock(const char* bytes, std::size_t length);
    void rotateBySize();
    void rotateEncrypted();
    void warnRotationFailed();
    std::string backupName(unsigned index) const;

    std::wstring widePath_;
    std::string path_;
    std::FILE* file_ = nullptr;
    std::uint64_t fileSize_ = 0;
    std::uint64_t maxFileSize_;
    std::uint16_t maxBackupIndex_;
    std::unique_ptr<detail::LogFileCipher> cipher_;
    std::string pending_;
    bool encrypt_;
    bool sizeRotation_;
    bool rotationWarned_ = false;
    bool regularFile_ = true;
    bool writeFailureWarned_ = false;
    std::uint64_t failedWrites_ = 0;
};

} // namespace vemo::system::util
