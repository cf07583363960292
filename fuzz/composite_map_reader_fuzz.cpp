// Map files are opened by users from anywhere: any bytes must load or fail
// with an exception, never crash or allocate beyond what the bytes can hold;
// whatever loads is saved again.
#include "robot_platforms/objects/composite_map_reader_impl.h"
#include "robot_platforms/objects/composite_map_writer_impl.h"
#include "system/io/memory_read_stream.h"
#include "system/io/memory_write_stream.h"

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo;
    static robot_platforms::objects::CompositeMapReaderImpl reader;
    static robot_platforms::objects::CompositeMapWriterImpl writer;
    system::io::MemoryReadStream input(data, size, system::io::BufferOwnership::Borrow);
    try {
        const auto map = reader.loadFromStream(input);
        system::io::MemoryWriteStream output;
        writer.saveToStream(*map, output);
    } catch (const std::exception&) {
    }
    return 0;
}
