/*
 * Fetches a robot's map by sending one request after another through the client and turning the
 * replies into typed layers. getCompositeMap asks for the known area first, then runs the append
 * steps in a fixed order, which is also the order of the layers. Steps announce themselves through
 * beginStep and get their data through waitForReply. A refused request does not end the pull, a
 * cancel stops the chain with a null result, and other errors leave as exceptions.
 */
#include "robot_platforms/objects/composite_map_getter.h"

#include "features/artifact_provider/artifact_usage.h"
#include "features/location_provider/map_kind.h"
#include "features/location_provider/map_type.h"
#include "robot_platforms/detail/kairon_async_client.h"
#include "robot_platforms/objects/detail/polled_reply.h"
#include "robot_platforms/objects/detail/robot_map_layers.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/sdk_exceptions.h"

#include <boost/optional.hpp>

#include <exception>
#include <map>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::objects {
namespace {

namespace lp = features::location_provider;

// The extra maps a robot may list; other kinds are skipped.
struct ExtraMap {
    lp::MapKind kind;
    const char* step;
    const char* usage;
    // Chooses both the kind of data requested and the layer class built: Points gives a points
    // layer, anything else in the table an image features layer.
    lp::MapType type;
};

// Null means the kind has no entry and the caller skips it. The table is static, so the returned
// pointer stays valid after the call.
const ExtraMap* extraMapOf(lp::MapKind kind)
{
    static const ExtraMap extras[] = {
        {lp::MapKind::Uwb, "uwb map", "pointsmap", lp::MapType::Points},
        {lp::MapKind::Kind50, "dbow map", "dbow", lp::MapType::ImageFeatures},
        {lp::MapKind::Maker, "marker map", "marker", lp::MapType::ImageFeatures},
    };
    for (const auto& extra : extras)
        if (extra.kind == kind) return &extra;
    return nullptr;
}

} // namespace

// Getters built without a callback share this object, so changing its public poll fields changes
// the wait limit of them all.
CompositeMapGetter::ProgressCallbackBase CompositeMapGetter::defaultProgressCallback;

CompositeMapGetter::ProgressCallbackBase::~ProgressCallbackBase() = default;

bool CompositeMapGetter::ProgressCallbackBase::isCanceled()
{
    return false;
}

// With the defaults, 300 polls of 100 ms let one request wait about 30 seconds. An override can
// give a slow request more time, since the limit applies to each request and not to the whole
// pull.
void CompositeMapGetter::ProgressCallbackBase::getWaitPolicy(uint32_t& count, uint32_t& intervalMs)
{
    count = pollCount;
    intervalMs = pollIntervalMs;
}

void CompositeMapGetter::ProgressCallbackBase::onProgress(const std::string&) {}

// A null callback is replaced here, so the other methods use callback_ without checking it.
CompositeMapGetter::CompositeMapGetter(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client,
                                       ProgressCallbackBase* callback)
    : client_(std::move(client)), callback_(callback != nullptr ? callback : &defaultProgressCallback)
{
}

CompositeMapGetter::~CompositeMapGetter() = default;

// Cancel is tested before the report, so a cancelled pull does not announce a step that will not
// run.
bool CompositeMapGetter::beginStep(const char* step)
{
    if (callback_->isCanceled()) return false;
    callback_->onProgress(step);
    return true;
}

// Three refusals (unsupported command, HTTP forbidden, HTTP not found) are swallowed and become
// false, because robots differ in what they offer. A cancel during the wait gives false too, so
// callers cannot tell the two apart: they carry on, and the next beginStep or the last check in
// getCompositeMap notices the cancel.
template <typename T, typename Send>
bool CompositeMapGetter::waitForReply(Send&& send, T& value)
{
    try {
        return detail::waitPolledReply(*callback_, std::forward<Send>(send), value);
    } catch (const UnsupportedCommandException&) {
    } catch (const HttpForbiddenException&) {
    } catch (const HttpNotFoundException&) {
    }
    return false;
}

core::RectangleF CompositeMapGetter::knownArea()
{
    core::RectangleF area;
    // A refusal resets the area to the empty rectangle, and the map requests are still sent with
    // it.
    if (!waitForReply([&](auto done) { client_->getKnownArea(lp::MapType::Bitmap, lp::MapKind::Explorer, done); },
                      area))
        area = core::RectangleF();
    return area;
}

bool CompositeMapGetter::appendExplore(CompositeMap& map, const core::RectangleF& area)
{
    if (!beginStep("explore map")) return false;
    auto layer = detail::newRobotLayer<GridMapLayer>(GRID_MAP_LAYER_TYPE, "explore");
    lp::Map grid;
    // The layer is appended whether or not the grid arrived, so after a refusal or a null grid the
    // map still starts with an explore layer, only without grid data.
    if (waitForReply([&](auto done) { client_->getMapData(lp::MapType::Bitmap, area, lp::MapKind::Explorer, done); },
                     grid) &&
        !grid.isNull())
        detail::fillGrid(*layer, grid);
    map.maps().push_back(layer);
    return true;
}

bool CompositeMapGetter::appendLines(CompositeMap& map, const char* step, const char* usage, int32_t artifactUsage)
{
    if (!beginStep(step)) return false;
    auto layer = detail::newRobotLayer<LineMapLayer>(LINE_MAP_LAYER_TYPE, usage);
    std::vector<core::Line> lines;
    // As with the explore map, a refusal leaves an empty line layer in the map, so walls and
    // tracks each have a layer in a finished pull.
    if (waitForReply(
            [&](auto done) { client_->getLines(features::artifact_provider::ArtifactUsage(artifactUsage), done); },
            lines))
        detail::fillLines(*layer, lines);
    map.maps().push_back(layer);
    return true;
}

bool CompositeMapGetter::appendHomeDocks(CompositeMap& map)
{
    if (!beginStep("home dock pose")) return false;
    auto layer = detail::newRobotLayer<PoseMapLayer>(POSE_MAP_LAYER_TYPE, "home_dock_pose");
    std::vector<core::PoseEntry> docks;
    // The dock list is preferred. When it is refused or fillDocks takes nothing from it, the code
    // below asks for the single home pose instead.
    if (waitForReply([&](auto done) { client_->getHomeDocks(done); }, docks) && detail::fillDocks(*layer, docks)) {
        map.maps().push_back(layer);
        return true;
    }
    boost::optional<core::Pose> home;
    // Two conditions are needed: the request must be answered, and the answer must hold a pose.
    // Otherwise no dock layer is added, and the pull goes on.
    if (waitForReply([&](auto done) { client_->getHomePose(done); }, home) && home) {
        detail::setHomeDock(*layer, *home);
        map.maps().push_back(layer);
    }
    return true;
}

bool CompositeMapGetter::appendPois(CompositeMap& map)
{
    if (!beginStep("points of interest")) return false;
    auto layer = detail::newRobotLayer<PoseMapLayer>(POSE_MAP_LAYER_TYPE, "point_of_interest");
    // The reply is written straight into the layer's own pose list. An answered but empty list
    // still adds a layer; a refusal adds none.
    if (waitForReply([&](auto done) { client_->getPois(done); }, layer->poses())) map.maps().push_back(layer);
    return true;
}

bool CompositeMapGetter::appendExtraMaps(CompositeMap& map, const core::RectangleF& area)
{
    std::vector<lp::MapKind> kinds;
    // A robot that refuses to list its map kinds is still asked for the Uwb map, whose own refusal
    // is then harmless.
    if (!waitForReply([&](auto done) { client_->getMapKinds(done); }, kinds)) kinds = {lp::MapKind::Uwb};
    for (const lp::MapKind kind : kinds) {
        // For a list of Explorer, Uwb and Maker, Explorer has no table entry and is skipped
        // without a step, so only "uwb map" and "marker map" are reported and requested.
        const ExtraMap* extra = extraMapOf(kind);
        if (extra == nullptr) continue;
        if (!beginStep(extra->step)) return false;
        lp::Map reply;
        // A refusal skips this kind only; the remaining kinds are still tried.
        if (!waitForReply([&](auto done) { client_->getMapData(extra->type, area, extra->kind, done); }, reply))
            continue;
        // Stays null when the fill function rejects the reply, so a half-filled layer never
        // reaches the map.
        boost::shared_ptr<MapLayer> layer;
        if (extra->type == lp::MapType::Points) {
            auto points = detail::newRobotLayer<PointsMapLayer>(POINTS_MAP_LAYER_TYPE, extra->usage);
            if (detail::fillPoints(*points, reply)) layer = points;
        } else {
            auto features = detail::newRobotLayer<ImageFeaturesMapLayer>(IMAGE_FEATURES_MAP_LAYER_TYPE, extra->usage);
            if (detail::fillImageFeatures(*features, reply)) layer = features;
        }
        if (layer) map.maps().push_back(layer);
    }
    return true;
}

bool CompositeMapGetter::appendRectangleAreas(CompositeMap& map, const core::RectangleF& area)
{
    if (!beginStep("rectangle area map")) return false;
    auto layer = detail::newRobotLayer<RectangleAreaMapLayer>(RECTANGLE_AREA_MAP_LAYER_TYPE, "rectangle_area");
    lp::Map reply;
    try {
        // True is returned here after a cancel as well, which is why getCompositeMap asks
        // isCanceled once more when the steps are done.
        if (!waitForReply(
                [&](auto done) { client_->getMapData(lp::MapType::RectangleArea, area, lp::MapKind::RectangleArea, done); },
                reply))
            return true;
    } catch (const ParseInvalidException&) {
        return true;  // an unreadable area reply costs this layer only
    }
    if (detail::fillRectangleAreas(*layer, reply)) map.maps().push_back(layer);
    return true;
}

boost::shared_ptr<CompositeMap> CompositeMapGetter::getCompositeMap()
{
    auto map = boost::make_shared<CompositeMap>();
    if (!beginStep("known area of explore map")) return nullptr;
    const core::RectangleF area = knownArea();
    // The && chain stops at the first step that returns false, so no later request is sent after a
    // noticed cancel. The one area fetched above goes to the grid, extra and rectangle requests,
    // which keeps them on the same extent.
    const bool completed = appendExplore(*map, area) &&
                           appendLines(*map, "virtual walls", "virtual_walls", 0) &&
                           appendLines(*map, "virtual tracks", "virtual_tracks", 1) && appendHomeDocks(*map) &&
                           appendPois(*map) && appendExtraMaps(*map, area) && appendRectangleAreas(*map, area);
    // The second test catches a cancel that came during the last wait, where the step itself still
    // returned true.
    if (!completed || callback_->isCanceled()) return nullptr;
    return map;
}

// A null map without an exception can only mean a cancel, so the two null results are told apart
// by the error text.
boost::shared_ptr<CompositeMap> CompositeMapGetter::tryGetCompositeMap(std::string& error)
{
    error.clear();
    try {
        auto map = getCompositeMap();
        if (!map) error = "canceled.";
        return map;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception.";
    }
    return nullptr;
}

} // namespace vemo::robot_platforms::objects
