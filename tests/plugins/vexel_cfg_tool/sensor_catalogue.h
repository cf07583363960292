// A metadata store with a parts catalogue for the sensor pages: two bumper
// models, a cliff and two sonar models with range limits, a magnetic tape
// detector and a depth camera, in a temporary folder. Test thread.
#pragma once

#include "plugins/vexel_cfg_tool/metadata_folder.h"
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo::kairon::pilot_deck::test {

inline const char* const sensorCatalogue = R"({
    "bumpers": [{"type": 1, "name": "Front Bumper"}, {"type": 2, "name": "Side Bumper"}],
    "cliffs": [{"type": 5, "name": "IR Cliff", "distance_limit": 40}],
    "sonars": [{"type": 7, "name": "Sonar KS", "distance_limit": 250},
               {"type": 8, "name": "Sonar Wide", "distance_limit": 400}],
    "magnetic_tape_detectors": [{"type": 9, "name": "Tape Reader"}],
    "depth_cameras": [{"type": 11, "name": "Depth Cam"}]
})";

// Loads the catalogue (and any groups written before) into the store.
inline void loadSensorCatalogue(const MetadataFolder& folder, VexelCfgMetadata& store)
{
    folder.write("components.json", sensorCatalogue);
    ASSERT_TRUE(store.reloadFolder(QString::fromStdString(folder.metadata()) + "/"));
}

} // namespace vemo::kairon::pilot_deck::test
