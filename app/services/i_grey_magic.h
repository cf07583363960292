// The toolbox for occupancy-grid cell values (a log-odds scaled by 16): cell
// values to probabilities and grey levels and back, grid maps as grey image
// files, the connectivity of line segments, and a connected robot's command
// client. Found in the application context by this type; any thread.
#pragma once

#include "core/line.h"
#include "features/location_provider/map.h"
#include "robot_platforms/detail/kairon_async_client.h"
#include "host_api/services/i_robot.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IGreyMagic {
public:
    virtual ~IGreyMagic() = default;

    // Null without a robot, or when the robot has no controller.
    virtual boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> getRobotClient(
        const boost::shared_ptr<IRobot>& robot) = 0;
    // RGB888, every pixel grey; the map's first row is the image's bottom line.
    // The format follows the path's suffix; false with error set on failure.
    virtual bool saveGreyImage(std::wstring& error, features::location_provider::Map map, const std::wstring& path) = 0;
    // ARGB32 with alpha 2 × |grey − 127|: cells of probability one half are clear.
    virtual bool saveGreyImageWithAlpha(std::wstring& error, features::location_provider::Map map,
                                        const std::wstring& path) = 0;
    virtual float cellValueToProbability(std::int8_t value) = 0;
    virtual std::uint8_t cellValueToGrey(std::int8_t value) = 0;
    // Probabilities outside 0..1 count as the nearer end; NaN as 0.5 (cell value 0).
    virtual std::int8_t probabilityToCellValue(float probability) = 0;
    // True for none, or when every segment is reached from the first through
    // segments that cross or come within 0.01.
    virtual bool areLinesConnected(const std::vector<core::Line>& lines) = 0;
};

} // namespace vemo::kairon::pilot_deck
