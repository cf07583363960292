// The robot's configuration documents and the scheduling-point texts of map
// files are outside input: any text must give a size, a footprint or none,
// collision shapes or none, and a feature answer, never a crash or a throw.
// The input is the document, then optionally a NUL and a dotted feature path.
#include "host_api/controller/data_model/elevator_scheduling_points.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "system/util/json_text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo;
    const char* text = reinterpret_cast<const char*>(data);
    const char* end = static_cast<const char*>(std::memchr(text, 0, size));
    const std::string document(text, end ? end : text + size);
    const std::string path = end ? std::string(end + 1, text + size) : std::string("a.b");

    static kairon::pilot_deck::NrvnRobotClientDataModel model;
    Json::Value json;
    if (system::util::parseJsonText(document, json)) {
        model.data().robotConfig = json;
        model.data().binaryConfig = json;
        model.data().robotFeaturesInfo = json;
        float robotSize = 0;
        model.getRobotSize(robotSize);
        model.getRobotFootprint();
        model.getCollisionMonitorShapes();
        model.isFeatureSupported(path);
    }
    std::vector<core::Location> points;
    kairon::pilot_deck::readLocationsFromMetadata({{"points", document}}, "points", points);
    return 0;
}
