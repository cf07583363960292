// Outside bytes read as a map package, through a seekable memory stream and
// through a buffer adaptor that cannot tell its length: every damaged package
// must come back as false, without crashes, overreads or huge allocations. A
// package that reads must write again.
#include "robot_platforms/detail/objects/map_package.h"
#include "system/io/memory_read_stream.h"
#include "system/io/memory_write_stream.h"
#include "system/serialization/buffer_stream_adaptor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using vemo::robot_platforms::detail::objects::MapPackage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vemo::system::io::MemoryReadStream memory(data, size, vemo::system::io::BufferOwnership::Borrow);
    MapPackage package;
    if (package.deserialize(memory)) {
        vemo::system::io::MemoryWriteStream out;
        package.serialize(out);
    }
    std::vector<uint8_t> bytes(data, data + size);
    vemo::system::serialization::BufferStreamAdaptor adaptor(bytes);
    MapPackage again;
    again.deserialize(adaptor);
    return 0;
}
