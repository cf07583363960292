// The handle of a map of camera observations (map type 2). Its binary body is
// also what its JSON form carries. Copies share the entries; no lock, the owner
// guards a shared map.
#pragma once

#include "features/location_provider/detail/image_features_map_impl.h"
#include "features/location_provider/detail/typed_map.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo::features::location_provider {

class ImageFeaturesMap : public detail::TypedMap<detail::ImageFeaturesMapImpl> {
public:
    // A handle over a new map: no entries, timestamp 0, feature type 0.
    ImageFeaturesMap();
    explicit ImageFeaturesMap(boost::shared_ptr<detail::ImageFeaturesMapImpl> impl);
    // Shares the map when it is an image-features map; empty otherwise.
    explicit ImageFeaturesMap(const Map& map);

    // These throw std::logic_error unless an image-features map is behind the handle.
    void clear();
    size_t getFeatureCount() const;
    // New entries have id 0, a zero pose and no bytes.
    void resize(size_t count);
    ImageFeatureEntry& featureAt(size_t index);
    const ImageFeatureEntry& featureAt(size_t index) const;
    void appendFeatures(const std::vector<ImageFeatureEntry>& entries);
    uint32_t getFeatureType() const;
    void setFeatureType(uint32_t type);
    void setMapTimestamp(uint64_t timestamp);
    // A deep copy of the other map: timestamp, feature type and every entry.
    void copyFrom(const ImageFeaturesMap& other);

    // Feature type (below 4), timestamp, then each entry. Failures are false.
    bool deserialize(system::io::IStream& stream) override;
    bool serialize(system::io::IStream& stream) const override;

private:
    detail::ImageFeaturesMapImpl& features() const;
};

} // namespace vemo::features::location_provider
