/*
 * Turns the body of an image-features or rectangle-area section into a map layer, choosing between
 * older and current entry layouts by what the metadata holds. Each factory hands the metadata to
 * adopt, takes the entry count, unpacks the body and walks it with one BodyCursor. The cursor has
 * no field names or offsets to go by, so fields must be read in exactly the stored order,
 * including those whose values are dropped. Rectangle areas of a newer layout leave this path
 * early and become an unknown layer.
 */
#include "robot_platforms/objects/detail/feature_area_layer_factories.h"

#include "robot_platforms/objects/detail/body_cursor.h"
#include "robot_platforms/objects/detail/number_text.h"
#include "robot_platforms/objects/image_features_map_layer.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"
#include "robot_platforms/objects/unknown_map_layer.h"
#include "system/util/json_text.h"

#include <json/json.h>

#include <memory>

namespace vemo::robot_platforms::objects::detail {

namespace {

// Bytes an entry takes at the least: id 4, six pose numbers 24, feature count 4, so 32 with no
// features. It must not exceed the real minimum, since reserveFor uses it to size the reserve.
constexpr size_t MIN_FEATURE_ENTRY = 4 + 24 + 4;
// Id plus five floats, 24 bytes. IdAndRect entries are exactly this long; the other layouts add a
// tail, so this is a lower bound for all of them.
constexpr size_t MIN_RECTANGLE_ENTRY = 4 + 20;
constexpr size_t LEGACY_PAIR_SIZE = 8;

// Legacy entries end with type, flag and tags, Current ones with usage and metadata, and IdAndRect
// ones right after the half width. Unknown is not parsed at all.
enum class AreaLayout { Legacy, IdAndRect, Current, Unknown };

// "version" holds compact JSON text of an integer; anything else is the legacy layout.
AreaLayout areaLayout(const core::Metadata& metadata)
{
    auto found = metadata.find("version");
    if (found == metadata.end()) return AreaLayout::Legacy;
    Json::Value version;
    if (!system::util::parseJsonText(found->second, version) || !version.isIntegral()) {
        return AreaLayout::Legacy;
    }
    // This test comes first so that a number too large for a signed 64-bit integer never reaches
    // asInt64. "2" gives Unknown, "1" Current, and "0" or a negative number IdAndRect.
    if (version.isUInt64() && version.asUInt64() > 1) return AreaLayout::Unknown;
    return version.asInt64() == 1 ? AreaLayout::Current : AreaLayout::IdAndRect;
}

// Here n counts bytes in the newer form but pairs in the legacy one: n = 16 moves the cursor 16
// bytes in the first case and 128 in the second.
void readFeatures(BodyCursor& cursor, uint32_t n, bool legacy, std::vector<uint8_t>& features)
{
    if (!legacy) {
        const uint8_t* bytes = cursor.take(n, "ReadFeaturesOfFeaturesObsEntryFailed");
        features.assign(bytes, bytes + n);
        return;
    }
    // Feature-type-1 form: pair count, then the pairs as stored.
    features.reserve(4 + LEGACY_PAIR_SIZE * cursor.reserveFor(n, LEGACY_PAIR_SIZE));
    // The count goes in front of the pairs, so the stored value describes itself: 3 pairs become 4
    // + 3 * 8 = 28 bytes.
    CompositeMapRwImplBase::appendNum(features, n);
    for (uint32_t i = 0; i < n; ++i) {
        CompositeMapRwImplBase::appendNum(features, cursor.num<uint32_t>("ReadWordIdOfFeaturesObsEntryFailed"));
        CompositeMapRwImplBase::appendNum(features, cursor.num<float>("ReadWordValueOfFeaturesObsEntryFailed"));
    }
}

// Reads what follows the rectangle in a legacy entry and maps it onto the fields of the current
// form.
void readLegacyTail(BodyCursor& cursor, features::artifact_provider::RectangleArea& area)
{
    const uint32_t legacyType = cursor.num<uint32_t>("ReadTypeOfRectangleAreaEntryFailed");
    // The flag and the tags below are not kept, but they must be read, or the next area would
    // start in the middle of this one.
    cursor.num<uint32_t>("ReadFlagInRectangleAreaEntryFailed");
    const uint8_t tagCount = cursor.num<uint8_t>("ReadTagCntOfRectangleAreaEntryFailed");
    std::string tag;
    for (uint8_t t = 0; t < tagCount; ++t) cursor.text(tag);
    // Metadata values are JSON text, here with a closing line break: type 2 is stored as "2\n".
    // The original number thus survives even though usage below has only two outcomes.
    area.metadata[features::artifact_provider::RECTANGLE_AREA_TYPE_KEY] = std::to_string(legacyType) + "\n";
    // Types 1 to 3 become schedule areas; 0 and everything from 4 up become maintenance areas.
    area.usage = legacyType >= 1 && legacyType <= 3 ? features::artifact_provider::ArtifactUsage::ScheduleArea
                                                    : features::artifact_provider::ArtifactUsage::MaintenanceArea;
}

// The first 24 bytes are the same in the three layouts read here; only the tail differs. For
// IdAndRect, usage and metadata keep the values the area was constructed with.
void readArea(BodyCursor& cursor, AreaLayout layout, features::artifact_provider::RectangleArea& area)
{
    area.id = cursor.num<uint32_t>("ReadAreaIdOfRectangleAreaEntryFailed");
    area.rect.startX = cursor.num<float>("ReadAreaXInRectangleAreaEntryFailed");
    area.rect.startY = cursor.num<float>("ReadAreaYInRectangleAreaEntryFailed");
    area.rect.endX = cursor.num<float>("ReadAreaWInRectangleAreaEntryFailed");
    area.rect.endY = cursor.num<float>("ReadAreaHInRectangleAreaEntryFailed");
    area.rect.halfWidth = cursor.num<float>("ReadAreaHalfWidthInRectangleAreaEntryFailed");
    area.rect.boundingBox();
    if (layout == AreaLayout::Current) {
        area.usage = static_cast<features::artifact_provider::ArtifactUsage>(
            cursor.num<uint32_t>("ReadTypeOfRectangleAreaEntryFailed"));
        cursor.metadata(area.metadata);
    } else if (layout == AreaLayout::Legacy) {
        readLegacyTail(cursor, area);
    }
}

} // namespace

boost::shared_ptr<MapLayer> ImageFeaturesMapLayerFactory::createMapLayerByMem(core::Metadata& metadata,
                                                                              const uint8_t* begin,
                                                                              const uint8_t* end,
                                                                              int compressionType)
{
    auto layer = adopt<ImageFeaturesMapLayer>(metadata);
    auto featureType = layer->metadata().find("feature_type");
    // The missing key marks the legacy form, not the number 1: a section that states feature_type
    // "1" is read as plain bytes. Text that is not a number makes parseNumberText throw.
    const bool legacy = featureType == layer->metadata().end();
    layer->setFeatureType(legacy ? 1u : parseNumberText<uint32_t>(featureType->second));
    const uint32_t count = takeEntryCount(layer->metadata(), "CountOfImageFeaturesMapNotFoundInMetadata",
                                          "FeaturesObsEntryCountOfImageFeaturesMapTooLargeForSizeT");
    // The cursor is given only this body's two pointers, so the body stays a named local until the
    // last entry is read.
    const Body body = decompressedBody(begin, end, compressionType);
    BodyCursor cursor(body.begin, body.end);
    auto& observations = layer->featureObservations();
    observations.reserve(cursor.reserveFor(count, MIN_FEATURE_ENTRY));
    for (uint32_t i = 0; i < count; ++i) {
        // This reference is valid until the next emplace_back, which comes only after the entry
        // has been filled.
        auto& entry = observations.emplace_back();
        entry.database_id = cursor.num<uint32_t>("ReadEntryIDOfFeaturesObsEntryFailed");
        entry.camera_pose.x = cursor.real("ReadCameraPoseXOfFeaturesObsEntryFailed");
        entry.camera_pose.y = cursor.real("ReadCameraPoseYOfFeaturesObsEntryFailed");
        entry.camera_pose.z = cursor.real("ReadCameraPoseZOfFeaturesObsEntryFailed");
        entry.camera_pose.yaw = cursor.real("ReadCameraPoseYawOfFeaturesObsEntryFailed");
        entry.camera_pose.pitch = cursor.real("ReadCameraPosePitchOfFeaturesObsEntryFailed");
        entry.camera_pose.roll = cursor.real("ReadCameraPoseRollOfFeaturesObsEntryFailed");
        const uint32_t n = cursor.num<uint32_t>("ReadFeaturesCountFailed");
        readFeatures(cursor, n, legacy, entry.features);
    }
    return layer;
}

boost::shared_ptr<MapLayer> RectangleAreaLayerFactory::createMapLayerByMem(core::Metadata& metadata,
                                                                           const uint8_t* begin,
                                                                           const uint8_t* end,
                                                                           int compressionType)
{
    // Decided before adopt, because the layout picks which class of layer takes the metadata over.
    const AreaLayout layout = areaLayout(metadata);
    if (layout == AreaLayout::Unknown) {
        // A newer layout: kept whole so that saving loses nothing.
        auto unknown = adopt<UnknownMapLayer>(metadata);
        // The bytes are kept as stored, still packed if the section was compressed;
        // compressionType is not applied.
        unknown->body().assign(begin, end);
        return unknown;
    }
    auto layer = adopt<RectangleAreaMapLayer>(metadata);
    auto id = layer->metadata().find("id");
    layer->setId(id == layer->metadata().end() ? std::string() : std::string(id->second));
    if (layout == AreaLayout::Legacy) {
        // Restamping the layer does not change how its body is parsed: the local layout still says
        // Legacy, so readArea goes on to read the old tail.
        layer->setType(RECTANGLE_AREA_MAP_LAYER_TYPE);
        // The areas are written back in the current layout; say so.
        layer->metadata()["version"] = RECTANGLE_AREA_LAYOUT_VERSION_TEXT;
    }
    const uint32_t count = takeEntryCount(layer->metadata(), "AreaEntryCountOfRectangleAreaMapNotFoundInMetadata",
                                          "AreaEntryCountOfRectangleAreaMapTooLargeForSizeT");
    const Body body = decompressedBody(begin, end, compressionType);
    BodyCursor cursor(body.begin, body.end);
    auto& areas = layer->areas();
    areas.reserve(cursor.reserveFor(count, MIN_RECTANGLE_ENTRY));
    for (uint32_t i = 0; i < count; ++i) readArea(cursor, layout, areas.emplace_back());
    return layer;
}

} // namespace vemo::robot_platforms::objects::detail
