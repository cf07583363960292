/*
 * Runs one upload from start to end: it asks for the robot's map kinds, writes each picked layer,
 * clears leftover image-feature maps, sets the pose and waits for the map. Every robot call goes
 * through request(), and the layer writers wrap it in strictWrite or tolerantWrite, which differ
 * in whether an exception escapes. A false from a layer writer means cancelled and ends the upload
 * at once, while refusals and tolerated errors collect in failed_ and count only at the end.
 * Image-feature layers remove their kind from the shared kinds list, so clearing must come after
 * all layers.
 */
#include "robot_platforms/objects/composite_map_setter.h"

#include "features/artifact_provider/artifact_usage.h"
#include "features/location_provider/map_type.h"
#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/objects/default_floor_layers.h"
#include "robot_platforms/objects/detail/layer_robot_values.h"
#include "robot_platforms/objects/detail/polled_reply.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/logger.h"

#include <boost/optional.hpp>

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>

namespace vemo::robot_platforms::objects {
namespace {

namespace lp = features::location_provider;
using features::artifact_provider::ArtifactUsage;

// Built on first use, so it does not depend on the order in which static objects are initialised.
const system::util::Logger& logger()
{
    static const system::util::Logger instance("vemo.robot_platforms.objects.CompositeMapSetter");
    return instance;
}

// The step text, and the layer's name when it has one.
std::string writeName(const std::string& step, const MapLayer& layer)
{
    return layer.getName().empty() ? step : step + " \"" + layer.getName() + "\"";
}

// Every kind other than Kind50 is called a marker map, so callers must pass an image-feature kind
// only.
const char* imageFeaturesStep(lp::MapKind kind)
{
    return kind == lp::MapKind::Kind50 ? "dbow map" : "marker map";
}

// Decides which of the robot's maps clearImageFeatures may empty. A kind added here needs its own
// step text above.
bool isImageFeaturesKind(lp::MapKind kind)
{
    return kind == lp::MapKind::Kind50 || kind == lp::MapKind::Maker;
}

} // namespace

// A null callback is replaced by the default one, which is why callback_ is used without a check
// everywhere below.
CompositeMapSetter::CompositeMapSetter(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client,
                                       ProgressCallbackBase* callback)
    : client_(std::move(client)),
      callback_(callback != nullptr ? callback : &CompositeMapGetter::defaultProgressCallback)
{
}

CompositeMapSetter::~CompositeMapSetter() = default;

// Called before each step's requests, so a cancel takes effect between steps and a cancelled step
// is not reported as progress. The cancel is kept in canceled_: later steps stop too, even if the
// callback no longer reports it.
bool CompositeMapSetter::beginStep(const std::string& step)
{
    if (canceled_ || callback_->isCanceled()) {
        canceled_ = true;
        return false;
    }
    callback_->onProgress(step);
    return true;
}

// Sends one request and blocks until its reply is in value or the user cancels. Errors leave as
// exceptions, so false has the single meaning "cancelled", on which all the writers rely.
template <typename T, typename Send>
bool CompositeMapSetter::request(Send&& send, T& value)
{
    if (!detail::waitPolledReply(*callback_, std::forward<Send>(send), value)) canceled_ = true;
    return !canceled_;
}

void CompositeMapSetter::recordFailure(const std::string& what)
{
    failed_.push_back(what);
}

// Errors pass on; a refusal is recorded and the upload goes on.
template <typename Send>
bool CompositeMapSetter::strictWrite(const std::string& what, Send&& send)
{
    // Starts as a refusal, so only a reply that says so counts as accepted.
    bool accepted = false;
    if (!request(std::forward<Send>(send), accepted)) return false;
    if (!accepted) {
        logger().warn("The robot refused the %s", what.c_str());
        recordFailure(what);
    }
    // True even after a refusal: the caller goes on to the next write, and the refusal shows up in
    // failed_.
    return true;
}

// Nothing passes on: refusals and errors alike are logged and recorded.
template <typename Send>
bool CompositeMapSetter::tolerantWrite(const std::string& what, Send&& send)
{
    try {
        return strictWrite(what, std::forward<Send>(send));
    } catch (const std::exception& e) {
        // An unsupported command ends here too. A caller that wants to react to it must use
        // strictWrite and catch it itself.
        logger().warn("Writing the %s failed: %s", what.c_str(), e.what());
        recordFailure(what);
    }
    return true;
}

bool CompositeMapSetter::setCompositeMap(const CompositeMap& map, const core::Pose& pose,
                                         const core::Metadata& filter)
{
    // Both are reset so that an earlier cancelled or failed upload on the same setter does not
    // affect this one.
    canceled_ = false;
    failed_.clear();

    if (!beginStep("map kinds")) return false;
    MapKinds kinds;
    try {
        if (!request([&](auto done) { client_->getMapKinds(done); }, kinds)) return false;
    } catch (const UnsupportedCommandException&) {
        // A robot that cannot list its kinds gets no clearing: with an empty list
        // clearImageFeatures does nothing. Other errors pass on to the caller.
        kinds.clear();
    }

    const auto layers = selectDefaultFloorLayers(filter, map);
    // Stops before the clearing and the pose, so a filter that matches nothing leaves the robot's
    // maps alone.
    if (layers.empty()) return false;
    for (const auto& layer : layers)
        if (!writeLayer(layer, kinds)) return false;
    // Only kinds that no layer has taken out of the list are left here. Run before the layers, it
    // would also empty maps about to be replaced.
    if (!clearImageFeatures(kinds)) return false;

    if (!beginStep("robot pose")) return false;
    bool accepted = false;
    if (!request([&](auto done) { client_->setPose(pose, done); }, accepted)) return false;
    if (!accepted) {
        logger().warn("The robot refused the pose; its map is not waited for");
        // This refusal is not recorded in failed_, so a false result can come with an empty
        // failedWrites(), as it also can after a cancel or when no layer was picked.
        return false;
    }
    // The wait runs even when writes have failed, since the robot has taken the pose; the failures
    // then still turn the result to false.
    return waitForRobotMap() && failed_.empty();
}

// Picks the writer by layer type and, for most types, usage. A combination without a writer
// returns true, which skips the layer silently: a grid whose usage is not "explore" is neither
// sent nor recorded.
bool CompositeMapSetter::writeLayer(const boost::shared_ptr<MapLayer>& layer, MapKinds& kinds)
{
    const std::string& type = layer->getType();
    const std::string& usage = layer->getUsage();
    if (type == GRID_MAP_LAYER_TYPE) return usage == "explore" ? writeGrid(layer) : true;
    if (type == LINE_MAP_LAYER_TYPE) {
        if (usage == "virtual_walls") return writeLines(layer, true);
        if (usage == "virtual_tracks") return writeLines(layer, false);
        return true;
    }
    if (type == POSE_MAP_LAYER_TYPE) {
        if (usage == "home_dock_pose") return writeHomeDocks(layer);
        if (usage == "point_of_interest") return writePois(layer);
        return true;
    }
    if (type == POINTS_MAP_LAYER_TYPE) return usage == "pointsmap" ? writePoints(layer) : true;
    // No usage check here: the layer's feature type decides in writeImageFeatures whether it is
    // sent.
    if (type == IMAGE_FEATURES_MAP_LAYER_TYPE) return writeImageFeatures(layer, kinds);
    if (type == RECTANGLE_AREA_MAP_LAYER_TYPE) return usage == "rectangle_area" ? writeRectangleAreas(layer) : true;
    return true;
}

bool CompositeMapSetter::writeGrid(const boost::shared_ptr<MapLayer>& layer)
{
    const auto grid = boost::dynamic_pointer_cast<GridMapLayer>(layer);
    // A layer whose class does not match its type word is skipped. The other writers do the same,
    // before beginStep, so no progress is shown for it.
    if (!grid) return true;
    if (!beginStep("explore map")) return false;
    const lp::Map map = detail::toBitmapMap(*grid);
    // Strict, so an error while writing the explore map ends the whole upload, while a refusal is
    // only recorded.
    return strictWrite(writeName("explore map", *layer), [&](auto done) {
        client_->setMapData(map, lp::MapType::Bitmap, lp::MapKind::Explorer, false, done);
    });
}

// Clears the robot's lines of this usage, then sends the new ones as a list or, if the robot lacks
// that command, singly. The order matters: clearing afterwards would remove the new lines.
bool CompositeMapSetter::writeLines(const boost::shared_ptr<MapLayer>& layer, bool walls)
{
    const auto lineLayer = boost::dynamic_pointer_cast<LineMapLayer>(layer);
    if (!lineLayer) return true;
    const char* step = walls ? "virtual walls" : "virtual tracks";
    if (!beginStep(step)) return false;
    const ArtifactUsage usage = walls ? ArtifactUsage::VirtualWall : ArtifactUsage::VirtualTrack;
    const std::vector<core::Line> lines = detail::toLines(*lineLayer);
    const std::string what = writeName(step, *layer);
    // tolerantWrite returns true for a failed clearing as well, so a failure is recognised by the
    // list having grown. If it held 1 entry before and holds 2 now, the new lines are not sent and
    // do not mix with the old ones.
    const size_t failuresBefore = failed_.size();
    if (!tolerantWrite("clearing of the " + what, [&](auto done) { client_->clearLines(usage, done); }))
        return false;
    if (failed_.size() != failuresBefore) return true;  // the robot's lines stay as they were
    // An empty wall list is not sent; an empty track list is.
    if (walls && lines.empty()) return true;
    try {
        // Strict inside its own try, because tolerantWrite would swallow the unsupported command
        // that leads to the single-line form. Other errors are recorded below just as
        // tolerantWrite would do.
        return strictWrite(what, [&](auto done) { client_->addLines(usage, lines, done); });
    } catch (const UnsupportedCommandException&) {
        // A robot without the list form (the REST one) takes the lines one by
        // one, so that the lines just cleared come back.
    } catch (const std::exception& e) {
        logger().warn("Writing the %s failed: %s", what.c_str(), e.what());
        recordFailure(what);
        return true;
    }
    for (const core::Line& line : lines) {
        if (!tolerantWrite(what + " line " + std::to_string(line.id),
                           [&](auto done) { client_->addLine(usage, line, done); }))
            return false;
    }
    return true;
}

// Sends the dock list and then one dock as the home pose. The second step runs even if the list
// was refused or is unsupported, so such a robot still gets a home.
bool CompositeMapSetter::writeHomeDocks(const boost::shared_ptr<MapLayer>& layer)
{
    const auto poses = boost::dynamic_pointer_cast<PoseMapLayer>(layer);
    if (!poses) return true;
    if (!beginStep("home dock pose")) return false;
    const std::vector<core::PoseEntry> docks = detail::toHomeDocks(*poses);
    const std::string what = writeName("home dock pose", *layer);
    try {
        if (!strictWrite(what, [&](auto done) { client_->setHomeDocks(docks, done); })) return false;
    } catch (const UnsupportedCommandException&) {
        logger().info("The robot keeps no home dock list; only the home pose is set");
    }
    // Without docks there is no pose to send, and front() needs at least one entry. The robot's
    // home pose then stays unchanged.
    if (docks.empty()) return true;
    // The first dock by name.
    const core::Pose home = docks.front().pose;
    return strictWrite("home pose", [&](auto done) { client_->setHomePose(home, done); });
}

bool CompositeMapSetter::writePois(const boost::shared_ptr<MapLayer>& layer)
{
    const auto poses = boost::dynamic_pointer_cast<PoseMapLayer>(layer);
    if (!poses) return true;
    if (!beginStep("points of interest")) return false;
    try {
        return strictWrite(writeName("points of interest", *layer),
                           [&](auto done) { client_->setPois(poses->poses(), done); });
    } catch (const UnsupportedCommandException&) {
        // Only an unsupported command is forgiven, and it is not recorded, so it does not turn the
        // upload's result to false. Other errors pass on.
        logger().info("The robot keeps no points of interest; the layer is skipped");
    }
    return true;
}

bool CompositeMapSetter::writePoints(const boost::shared_ptr<MapLayer>& layer)
{
    const auto points = boost::dynamic_pointer_cast<PointsMapLayer>(layer);
    if (!points) return true;
    if (!beginStep("uwb map")) return false;
    const lp::Map map = detail::toPointsMap(*points);
    // Tolerant: neither a refusal nor an error here stops the remaining layers, but either makes
    // the final result false.
    return tolerantWrite(writeName("uwb map", *layer), [&](auto done) {
        client_->setMapData(map, lp::MapType::Points, lp::MapKind::Uwb, true, done);
    });
}

bool CompositeMapSetter::writeImageFeatures(const boost::shared_ptr<MapLayer>& layer, MapKinds& kinds)
{
    const auto features = boost::dynamic_pointer_cast<ImageFeaturesMapLayer>(layer);
    if (!features) return true;
    int kindValue = 0;
    // A feature type with no matching map kind is skipped, and kinds stays as it is. A map of the
    // robot's own can therefore still be cleared later.
    if (!imageFeatureTypeToMapKind(features->getFeatureType(), kindValue)) return true;
    const auto kind = lp::MapKind(kindValue);
    const char* step = imageFeaturesStep(kind);
    if (!beginStep(step)) return false;
    const lp::Map map = detail::toImageFeaturesMap(*features);
    if (!tolerantWrite(writeName(step, *layer),
                       [&](auto done) { client_->setMapData(map, lp::MapType::ImageFeatures, kind, false, done); }))
        return false;
    // Written or not, the kind is no longer the robot's own to clear.
    kinds.erase(std::remove(kinds.begin(), kinds.end(), kind), kinds.end());
    return true;
}

bool CompositeMapSetter::writeRectangleAreas(const boost::shared_ptr<MapLayer>& layer)
{
    const auto areas = boost::dynamic_pointer_cast<RectangleAreaMapLayer>(layer);
    if (!areas) return true;
    if (!beginStep("rectangle area map")) return false;
    const lp::Map map = detail::toRectangleAreaMap(*areas);
    return tolerantWrite(writeName("rectangle area map", *layer), [&](auto done) {
        client_->setMapData(map, lp::MapType::RectangleArea, lp::MapKind::RectangleArea, false, done);
    });
}

// Empties the image-feature maps the robot reported and this upload did not write, by sending an
// empty map of the same kind. If the robot reports Kind50 and Maker and only a Maker layer was
// uploaded, just Kind50 is cleared. Other kinds are left alone.
bool CompositeMapSetter::clearImageFeatures(const MapKinds& kinds)
{
    for (const lp::MapKind kind : kinds) {
        if (!isImageFeaturesKind(kind)) continue;
        const std::string step = std::string("clearing of the ") + imageFeaturesStep(kind);
        if (!beginStep(step)) return false;
        const lp::Map empty = lp::ImageFeaturesMap();
        if (!tolerantWrite(step, [&](auto done) {
                client_->setMapData(empty, lp::MapType::ImageFeatures, kind, false, done);
            }))
            return false;
    }
    return true;
}

// Asks for the explore map until the robot delivers it. The map itself is discarded; only the fact
// that it came matters. At least one attempt is made, whatever the wait policy says.
bool CompositeMapSetter::waitForRobotMap()
{
    if (!beginStep("robot map")) return false;
    uint32_t pauses = 0;
    uint32_t pauseMs = 0;
    callback_->getWaitPolicy(pauses, pauseMs);
    const std::chrono::milliseconds pause(pauseMs);
    // 10 pauses of 500 ms give a deadline 5 s from now. Time spent in requests counts too, so slow
    // replies leave room for fewer attempts.
    const auto deadline = std::chrono::steady_clock::now() + pause * pauses;
    // Read for this upload only: another robot, or this one with its new map,
    // may know another area.
    boost::optional<core::RectangleF> area;
    for (;;) {
        try {
            if (!area) {
                core::RectangleF known;
                if (!request(
                        [&](auto done) { client_->getKnownArea(lp::MapType::Bitmap, lp::MapKind::Explorer, done); },
                        known))
                    return false;
                // Stored only after a successful reply. If the map request fails afterwards, the
                // next round reuses the area and repeats just that request.
                area = known;
            }
            lp::Map map;
            return request(
                [&](auto done) { client_->getMapData(lp::MapType::Bitmap, *area, lp::MapKind::Explorer, done); },
                map);
        } catch (const OperationFailException&) {
            // The robot is still loading the map.
        }
        // Gives up before a pause that would end past the deadline: with 5 s and 500 ms, a failure
        // at 4.6 s is the last one.
        if (std::chrono::steady_clock::now() + pause > deadline) {
            logger().warn("The robot did not serve its map again in time");
            recordFailure("robot map");
            return false;
        }
        std::this_thread::sleep_for(pause);
        // Checked right after the pause so that a cancel during it does not cost another request.
        if (callback_->isCanceled()) {
            canceled_ = true;
            return false;
        }
    }
}

} // namespace vemo::robot_platforms::objects
