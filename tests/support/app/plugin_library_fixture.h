// What a test needs to open the built fixture plug-ins without the plug-in
// manager: where the build laid them out, the host version ranges to negotiate
// with, and a host range that loaders read. Test thread only.
#pragma once

#include "host_api/plugin_host/i_plugin_api_range.h"
#include "support/test_executable.h"

#include <string>

namespace pilotdeck::test {

// <root>/<id>/plugin.json and <root>/<id>/bin/<id>.so for every fixture id.
// A function, so globals of the test files built from it never see it unset.
inline const std::string& fixtureRoot()
{
    static const std::string root = besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS);
    return root;
}
// Host version ranges against a plug-in that speaks exactly 6913: whether the
// plug-in object is created.
struct NegotiationCase {
    const char* label;
    int hostMin;
    int hostMax;
    bool created;
};
inline const NegotiationCase negotiationCases[] = {
    {"exactly 6913", 6913, 6913, true},
    {"wide range", 6000, 7000, true},
    {"range above", 6914, 7000, false},
    {"range below", 6000, 6912, false},
};

// The range a host offers, exactly 6913 until set.
class ApiRange : public vemo::plugin::IPluginApiRange {
public:
    void setApiVersion(int minimum, int maximum)
    {
        minimum_ = minimum;
        maximum_ = maximum;
    }
    int getApiMinimum() const override { return minimum_; }
    int getApiMaximum() const override { return maximum_; }

private:
    int minimum_ = 6913;
    int maximum_ = 6913;
};

} // namespace pilotdeck::test
