// A metadata folder of the device configuration tool, written file by file in
// a temporary plug-in folder ("<plugin>/res/metadata/..."). Test thread.
#pragma once

#include "support/temp_folder.h"

#include <boost/filesystem.hpp>

#include <fstream>
#include <string>

namespace vemo::kairon::pilot_deck::test {

class MetadataFolder {
public:
    MetadataFolder() { boost::filesystem::create_directories(metadata()); }

    const std::string& pluginDirectory() const { return plugin_.path(); }
    std::string metadata() const { return plugin_.path() + "/res/metadata"; }
    // A file below the metadata folder ("vexel_models/a.json"), folders made as needed.
    void write(const std::string& name, const std::string& content) const
    {
        const boost::filesystem::path path = metadata() + "/" + name;
        boost::filesystem::create_directories(path.parent_path());
        std::ofstream(path.string(), std::ios::binary) << content;
    }
    // A plain device model of that type.
    void writeModel(const std::string& file, int type, const std::string& name = "model") const
    {
        write("vexel_models/" + file, R"({"type": )" + std::to_string(type) + R"(, "name": ")" + name +
                                          R"(", "ultra_type": 1, "ultra_num": 2, "dropper_type": 3, "dropper_num": 4,
            "magnetic_type": 5, "magnetic_num": 6, "RFID_high": 7, "RFID_low": 8, "manufacture_id": 9,
            "manufacture_name": "Norvane"})");
    }

private:
    pilotdeck::test::TempFolder plugin_;
};

} // namespace vemo::kairon::pilot_deck::test
