// A layer of a type this system does not read (or stored with a compression it
// does not know): its metadata and body bytes exactly as in the file, written
// back unchanged. Only the map file reader and writer touch the body.
#pragma once

#include "robot_platforms/objects/map_layer.h"
#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::objects {


class UnknownMapLayer : public MapLayer {
public:
    void clear() override;

    std::vector<uint8_t>& body() { return body_; }
    const std::vector<uint8_t>& body() const { return body_; }

private:
    std::vector<uint8_t> body_;
};

} // namespace vemo::robot_platforms::objects
