// The one byte-stream abstraction: maps, map packages and the composite map
// file are read and written through it. A stream is used by one thread at a time.
#pragma once

#include <cstdint>

namespace vemo::system::io {

// Seek origins. Origin 1 counts from the end like fseek: end + offset.
enum SeekOrigin : int32_t { SeekBegin = 0, SeekEnd = 1, SeekCurrent = 2 };

class IStream {
public:
    virtual ~IStream() = default;
    virtual bool isOpen() const = 0;
    virtual bool canRead() const = 0;
    virtual bool canWrite() const = 0;
    virtual bool canSeek() const = 0;
    virtual void close() = 0;
    virtual bool endOfStream() const = 0;
    // Bytes read, or -1 when the stream cannot read.
    virtual int32_t read(void* destination, int32_t count) = 0;
    // Bytes written, or -1 when the stream cannot write.
    virtual int32_t write(const void* source, int32_t count) = 0;
    virtual int32_t tell() const = 0;
    virtual void seek(int32_t origin, int32_t offset) = 0;
};

} // namespace vemo::system::io
