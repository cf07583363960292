#include "support/fake_lidar/fake_lidar_models.h"

#include <algorithm>

namespace pilotdeck::test {

namespace {

struct Model {
    std::string name;
    // Family in the high nibble (A from 1, B from 6, C from 9), revision in the low one.
    uint8_t modelByte;
    // Metres the modes reach.
    float reach;
    // The second mode: express capsules for the power-controlled family A, dense for the others.
    uint8_t fastType;
};

const std::vector<Model>& models()
{
    static const std::vector<Model> all = {
        {"A1", 0x18, 12, 0x82}, {"A2", 0x28, 16, 0x82}, {"A3", 0x38, 25, 0x82},
        {"B1", 0x61, 16, 0x85}, {"B2", 0x71, 25, 0x85}, {"C1", 0x91, 25, 0x85},
    };
    return all;
}

} // namespace

const char* const defaultFakeLidarModel = "B1";

const std::vector<std::string>& fakeLidarModelNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Model& model : models()) list.push_back(model.name);
        return list;
    }();
    return names;
}

boost::optional<FakeLidarProfile> fakeLidarModel(const std::string& name)
{
    const auto found = std::find_if(models().begin(), models().end(), [&](const Model& m) { return m.name == name; });
    if (found == models().end()) return boost::none;
    FakeLidarProfile profile;
    profile.model = found->modelByte;
    const bool dense = found->fastType == 0x85;
    profile.modes = {{0, float(profile.standardUs), found->reach, 0x81, "Standard"},
                     {1, dense ? 125.0f : float(profile.expressUs), found->reach, found->fastType,
                      dense ? "Dense" : "Express"}};
    profile.typicalMode = 1;
    return profile;
}

} // namespace pilotdeck::test
