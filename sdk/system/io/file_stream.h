// An IStream over a file on disk, opened either for reading or for writing
// (created or truncated); the composite map file and stored binary
// configurations go through it. One thread at a time.
#pragma once

#include "system/io/i_stream.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vemo::system::io {

class FileStream : public IStream {
public:
    enum OpenMode : int32_t { OpenRead = 1, OpenWrite = 2 };

    FileStream() = default;
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Closes any open file first. False for another mode or a file that cannot
    // be opened; the stream is then closed. The path is kept either way.
    bool open(const std::string& path, int32_t mode);
    bool open(const std::wstring& path, int32_t mode);
    // Writes to a descriptor the caller opened (exclusively, say); the stream
    // owns it from here on, and closes it at once when it cannot be used.
    bool adoptForWriting(int descriptor, const std::string& path);

    bool isOpen() const override { return open_; }
    bool canRead() const override { return readable_; }
    bool canWrite() const override { return writable_; }
    bool canSeek() const override { return open_; }
    void close() override;
    // True unless readable with bytes left before the known size.
    bool endOfStream() const override;
    // -1 when not readable; count once all bytes are in, else 0 with a warning
    // (bytes already taken in this call stay consumed).
    int32_t read(void* destination, int32_t count) override;
    // -1 when not writable; count, or 0 with a warning when a write stalls.
    int32_t write(const void* source, int32_t count) override;
    // Throw std::runtime_error "Stream can not seek" when closed.
    int32_t tell() const override;
    // Origin 0 from the beginning, 1 end + offset, 2 from the current position;
    // another origin throws std::invalid_argument "type".
    void seek(int32_t origin, int32_t offset) override;
    // Throws std::runtime_error "Stream can not write" unless writable.
    void flush();
    // Flushes, syncs to disk and closes; false when any step fails, so a late
    // write error (a full disk) is seen. The stream is closed either way.
    bool commit();

    const std::wstring& path() const { return path_; }
    int32_t size() const { return size_; }

private:
    bool openFile(const std::string& narrowPath, int32_t mode);

    std::wstring path_;
    bool open_ = false;
    bool readable_ = false;
    bool writable_ = false;
    int32_t size_ = 0;
    std::FILE* file_ = nullptr;
};

} // namespace vemo::system::io
