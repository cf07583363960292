// Map files opened in the editors fill a data model: whatever the reader
// accepts must load into the model or be refused with a message, and the
// loaded model must survive an origin shift and a deep copy.
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "robot_platforms/objects/composite_map_reader_impl.h"
#include "system/io/memory_read_stream.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo;
    static robot_platforms::objects::CompositeMapReaderImpl reader;
    system::io::MemoryReadStream input(data, size, system::io::BufferOwnership::Borrow);
    boost::shared_ptr<robot_platforms::objects::CompositeMap> map;
    try {
        map = reader.loadFromStream(input);
    } catch (const std::exception&) {
        return 0;
    }
    kairon::pilot_deck::NrvnRobotClientDataModel model;
    std::string error;
    if (!model.loadCompositeMapLayers(map, error)) return 0;
    model.data().modifyMapOriginPoint(1.23f, -0.07f);
    kairon::pilot_deck::RobotMapData copy(model.data());
    copy.reset({});
    return 0;
}
