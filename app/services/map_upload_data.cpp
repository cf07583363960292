/*
 * Empties the transfer's data set: the optional pose and the containers directly, the map handles
 * only where they are not null. robotPose keeps its last value.
 */
#include "services/map_upload_data.h"

#include "features/location_provider/bitmap_map.h"

namespace vemo::kairon::pilot_deck {

void MapUploadData::clearContent()
{
    homeDockPose.reset();
    homeDocks.clear();
    virtualWalls.clear();
    virtualTracks.clear();
    imageFeatureMaps.clear();
    pois.clear();
    if (!exploreMap.isNull()) features::location_provider::BitmapMap(exploreMap).clear();
    if (!uwbMap.isNull()) uwbMap.clear();
    if (!rectangleAreaMap.isNull()) rectangleAreaMap.clear();
}

} // namespace vemo::kairon::pilot_deck
