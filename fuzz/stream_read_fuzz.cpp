// Outside bytes read as a binary body: the first byte of each step picks the
// typed read, so counted strings and vectors meet corrupt counts. Short reads
// must surface as the helpers' runtime errors, never as crashes or huge
// allocations.
#include "system/io/exact_io.h"
#include "system/io/memory_read_stream.h"
#include "system/io/unchecked_io.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vemo::system::io;

namespace {

void readOne(IStream& stream, uint8_t kind)
{
    std::string text;
    std::vector<uint8_t> bytes;
    uint64_t u64 = 0;
    double d = 0;
    bool flag = false;
    Int32Triple triple{};
    TextFlagText record;
    switch (kind % 8) {
    case 0: exactRead(stream, text); break;
    case 1: exactRead(stream, bytes); break;
    case 2: exactRead(stream, u64); break;
    case 3: exactRead(stream, d); break;
    case 4: exactRead(stream, flag); break;
    case 5: tryRead(stream, triple); break;
    case 6: tryRead(stream, record); break;
    default: stream.seek(kind % 3, static_cast<int8_t>(kind)); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryReadStream stream(data, size, BufferOwnership::Borrow);
    try {
        for (int step = 0; step < 64 && !stream.endOfStream(); ++step) {
            uint8_t kind = 0;
            exactRead(stream, kind);
            readOne(stream, kind);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
