// Puts a composite map onto a connected robot: the layers of one floor, each
// through the request its kind takes, the clearing of image-feature maps the
// map does not replace, the robot pose, then a bounded wait until the robot
// serves its map again. The getter's mirror image, with its progress callback,
// cancel and per-request wait; both robot platforms upload through it. Blocks
// its caller: never call it on a GUI thread or on a robot client's IO thread.
#pragma once

#include "core/metadata.h"
#include "core/pose.h"
#include "features/location_provider/map_kind.h"
#include "robot_platforms/objects/composite_map.h"
#include "robot_platforms/objects/composite_map_getter.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
class KaironAsyncClient;
}

namespace vemo::robot_platforms::objects {

class CompositeMapSetter {
public:
    using ProgressCallbackBase = CompositeMapGetter::ProgressCallbackBase;

    // The callback is not owned and must outlive the setter. Its wait policy
    // bounds each request and, as pollCount pauses of pollIntervalMs, the wait
    // for the robot's map.
    explicit CompositeMapSetter(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client,
                                ProgressCallbackBase* callback = &CompositeMapGetter::defaultProgressCallback);
    ~CompositeMapSetter();

    // The layers that selectDefaultFloorLayers picks with `filter`. True when
    // every write went through, the robot took the pose and serves its map
    // again. False when no layer was picked (only the map kinds were asked),
    // the robot refused the pose (no wait follows), a write failed (the upload
    // goes on; see failedWrites), the map did not come back in time, or on
    // cancel. The map kinds, the explore grid, the home pose, the pose and the
    // map wait end the upload with their SDK exception, as do the errors of the
    // home docks and points of interest other than an unsupported command; the
    // writes made before stay on the robot.
    bool setCompositeMap(const CompositeMap& map, const core::Pose& pose, const core::Metadata& filter = {});

    // The writes of the last upload that failed or were refused, by step (and
    // layer name), in upload order; "robot map" when the wait ran out.
    const std::vector<std::string>& failedWrites() const { return failed_; }

private:
    using MapKinds = std::vector<features::location_provider::MapKind>;

    bool beginStep(const std::string& step);
    // Each false only when cancelled.
    template <typename T, typename Send>
    bool request(Send&& send, T& value);
    template <typename Send>
    bool strictWrite(const std::string& what, Send&& send);
    template <typename Send>
    bool tolerantWrite(const std::string& what, Send&& send);
    void recordFailure(const std::string& what);

    bool writeLayer(const boost::shared_ptr<MapLayer>& layer, MapKinds& kinds);
    bool writeGrid(const boost::shared_ptr<MapLayer>& layer);
    bool writeLines(const boost::shared_ptr<MapLayer>& layer, bool walls);
    bool writeHomeDocks(const boost::shared_ptr<MapLayer>& layer);
    bool writePois(const boost::shared_ptr<MapLayer>& layer);
    bool writePoints(const boost::shared_ptr<MapLayer>& layer);
    bool writeImageFeatures(const boost::shared_ptr<MapLayer>& layer, MapKinds& kinds);
    bool writeRectangleAreas(const boost::shared_ptr<MapLayer>& layer);
    bool clearImageFeatures(const MapKinds& kinds);
    // False when cancelled or when the robot kept failing past the deadline.
    bool waitForRobotMap();

    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client_;
    ProgressCallbackBase* callback_;
    bool canceled_ = false;
    std::vector<std::string> failed_;
};

} // namespace vemo::robot_platforms::objects
