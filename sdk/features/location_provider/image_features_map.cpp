/*
 * Gives access to a shared list of camera observations and moves it to and from a binary body. The
 * accessors go through `features`, which throws when the handle does not lead to an image-features
 * map, while reading and writing turn such a case into false. The body is the feature type, the
 * timestamp, the entry count and then the entries. `readEntry` and `writeEntry` must keep the same
 * field order, since nothing in the body names its fields.
 */
#include "features/location_provider/image_features_map.h"

#include "features/location_provider/detail/body_reading.h"
#include "system/io/exact_io.h"

#include <boost/make_shared.hpp>

#include <exception>

namespace vemo::features::location_provider {
namespace {

using system::io::exactRead;
using system::io::exactWrite;
using system::io::IStream;

// Reading accepts the types 0 to 3.
constexpr uint32_t featureTypeLimit = 4;
// id, six doubles and the byte count.
constexpr uint32_t smallestFeatureEntry = 4 + 6 * 8 + 4;

// Takes the fields in the order `writeEntry` puts them: id, pose, byte count, bytes. A read that
// fails throws, and `deserialize` turns that into false.
void readEntry(IStream& stream, ImageFeatureEntry& entry)
{
    core::Pose& pose = entry.camera_pose;
    exactRead(stream, entry.database_id);
    // Roll comes before pitch in the body.
    for (double* value : {&pose.x, &pose.y, &pose.z, &pose.yaw, &pose.roll, &pose.pitch}) exactRead(stream, *value);
    uint32_t count = 0;
    exactRead(stream, count);
    detail::readBytes(stream, count, entry.features);
}

void writeEntry(IStream& stream, const ImageFeatureEntry& entry)
{
    const core::Pose& pose = entry.camera_pose;
    system::io::exactWriteRun(stream, entry.database_id, pose.x, pose.y, pose.z, pose.yaw, pose.roll, pose.pitch);
    // The reader expects a 32-bit byte count ahead of the bytes, so writing the vector has to
    // supply it.
    exactWrite(stream, entry.features);
}

} // namespace

ImageFeaturesMap::ImageFeaturesMap() : TypedMap(boost::make_shared<detail::ImageFeaturesMapImpl>()) {}

ImageFeaturesMap::ImageFeaturesMap(boost::shared_ptr<detail::ImageFeaturesMapImpl> impl) : TypedMap(std::move(impl)) {}

ImageFeaturesMap::ImageFeaturesMap(const Map& map) : TypedMap(map) {}

detail::ImageFeaturesMapImpl& ImageFeaturesMap::features() const { return typed("not an image-features map"); }

void ImageFeaturesMap::clear() { features().clear(); }
size_t ImageFeaturesMap::getFeatureCount() const { return features().entries().size(); }
void ImageFeaturesMap::resize(size_t count) { features().entries().resize(count); }
// An index past the end throws std::out_of_range. The reference points into the list, so a later
// resize or append can leave it dangling.
ImageFeatureEntry& ImageFeaturesMap::featureAt(size_t index) { return features().entries().at(index); }
const ImageFeatureEntry& ImageFeaturesMap::featureAt(size_t index) const { return features().entries().at(index); }
uint32_t ImageFeaturesMap::getFeatureType() const { return features().featureType(); }
void ImageFeaturesMap::setFeatureType(uint32_t type) { features().setFeatureType(type); }
void ImageFeaturesMap::setMapTimestamp(uint64_t timestamp) { features().setTimestamp(timestamp); }

void ImageFeaturesMap::appendFeatures(const std::vector<ImageFeatureEntry>& entries)
{
    std::vector<ImageFeatureEntry>& own = features().entries();
    own.insert(own.end(), entries.begin(), entries.end());
}

void ImageFeaturesMap::copyFrom(const ImageFeaturesMap& other)
{
    detail::ImageFeaturesMapImpl& source = other.features();
    detail::ImageFeaturesMapImpl& target = features();
    // Two handles may share one map, so the implementations are compared, not the handles.
    if (&source == &target) return;
    target.setTimestamp(source.getMapTimestamp());
    target.setFeatureType(source.featureType());
    target.entries() = source.entries();
}

bool ImageFeaturesMap::deserialize(IStream& stream)
{
    try {
        detail::ImageFeaturesMapImpl* impl = typedForReading();
        if (impl == nullptr) return false;
        // The old content goes before anything is parsed, so a failed read does not bring it back.
        // A refused feature type, for example, returns false with the map already cleared.
        impl->clear();
        uint32_t type = 0;
        exactRead(stream, type);
        if (type >= featureTypeLimit) return false;
        impl->setFeatureType(type);
        uint64_t timestamp = 0;
        exactRead(stream, timestamp);
        impl->setTimestamp(timestamp);
        uint32_t count = 0;
        exactRead(stream, count);
        // Each entry takes at least 4 + 48 + 4 = 56 bytes, so a count of 2 needs 112 bytes or more
        // to follow.
        detail::readList(stream, count, smallestFeatureEntry, impl->entries(), readEntry);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ImageFeaturesMap::serialize(IStream& stream) const
{
    try {
        detail::ImageFeaturesMapImpl* impl = typedOrNull();
        if (impl == nullptr) return false;
        // The size is narrowed because the reader takes a 32-bit count; a 64-bit size_t would
        // shift everything after it.
        system::io::exactWriteRun(stream, impl->featureType(), impl->getMapTimestamp(),
                                  static_cast<uint32_t>(impl->entries().size()));
        // A failure part way returns false but leaves the bytes already written in the stream.
        for (const ImageFeatureEntry& entry : impl->entries()) writeEntry(stream, entry);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace vemo::features::location_provider
