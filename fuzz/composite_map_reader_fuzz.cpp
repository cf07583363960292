// Map files are opened by users from anywhere: any bytes must load or fail
// with an exception, never crash or allocate beyond what the bytes can hold;
// whatever loads is saved again and turned into what a robot would receive.
#include "robot_platforms/objects/composite_map_reader_impl.h"
#include "robot_platforms/objects/composite_map_writer_impl.h"
#include "robot_platforms/objects/detail/layer_robot_values.h"
#include "system/io/memory_read_stream.h"
#include "system/io/memory_write_stream.h"

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

using namespace vemo::robot_platforms::objects;

template <typename Layer, typename Convert>
void convertAs(const boost::shared_ptr<MapLayer>& layer, Convert convert)
{
    if (const auto typed = boost::dynamic_pointer_cast<Layer>(layer)) convert(*typed);
}

// The upload's conversions over every layer, whatever its type text says.
void convertForUpload(const CompositeMap& map)
{
    for (const auto& layer : map.maps()) {
        convertAs<GridMapLayer>(layer, [](const auto& l) { detail::toBitmapMap(l); });
        convertAs<LineMapLayer>(layer, [](const auto& l) { detail::toLines(l); });
        convertAs<PoseMapLayer>(layer, [](const auto& l) { detail::toHomeDocks(l); });
        convertAs<PointsMapLayer>(layer, [](const auto& l) { detail::toPointsMap(l); });
        convertAs<ImageFeaturesMapLayer>(layer, [](const auto& l) { detail::toImageFeaturesMap(l); });
        convertAs<RectangleAreaMapLayer>(layer, [](const auto& l) { detail::toRectangleAreaMap(l); });
    }
}

} // namespace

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
        convertForUpload(*map);
    } catch (const std::exception&) {
    }
    return 0;
}
