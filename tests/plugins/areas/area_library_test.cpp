// The six built area libraries as the host meets them: opened with dlopen from
// their plug-in folders, their exports called by name.
#include "app/plugin_host/plugin_host_harness.h"
#include "plugin_host/plugin_exports.h"

#include <boost/filesystem.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

using vemo::plugin::IPlugin;
using vemo::plugin::PluginState;

struct Member {
    const char* identifier;
    const char* displayName;
};
const Member members[] = {
    {"pilotdeck.plugin.schedule_area", "Kairon Schedule Area"},
    {"pilotdeck.plugin.elevator_area", "Kairon Elevator Area"},
    {"pilotdeck.plugin.forbidden_area", "Kairon Forbidden Area"},
    {"pilotdeck.plugin.dangerous_area", "Kairon Dangerous Area"},
    {"pilotdeck.plugin.coverage_area", "Kairon Coverage Area"},
    {"pilotdeck.plugin.maintenance_area", "Kairon Maintenance Area"},
};

class Library {
public:
    explicit Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        if (handle_ != nullptr)
            dlclose(handle_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    template <class F>
    F* symbol(const char* name) const
    {
        return reinterpret_cast<F*>(dlsym(handle_, name));
    }

private:
    void* handle_;
};

TEST(AreaLibrary, each_library_exports_its_row_and_creates_its_plugin_only_for_6913)
{
    for (const Member& member : members) {
        SCOPED_TRACE(member.identifier);
        const std::string folder = pilotdeck::test::fixtureRoot + "/" + member.identifier;
        EXPECT_TRUE(boost::filesystem::is_regular_file(folder + "/plugin.json"));
        Library library(folder + "/bin/" + member.identifier + ".so");
        ASSERT_TRUE(library.loaded()) << dlerror();
        const auto identifier = library.symbol<decltype(VemoPluginGetIdentifier)>("VemoPluginGetIdentifier");
        const auto name = library.symbol<decltype(VemoPluginGetName)>("VemoPluginGetName");
        const auto negotiate = library.symbol<decltype(VemoPluginNegotiateVersion)>("VemoPluginNegotiateVersion");
        const auto create = library.symbol<decltype(VemoPluginCreatePlugin)>("VemoPluginCreatePlugin");
        ASSERT_TRUE(identifier && name && negotiate && create);
        ASSERT_NE(library.symbol<void>("VemoPluginInitSetDefaultLogManager"), nullptr);

        EXPECT_EQ(identifier(), member.identifier);
        EXPECT_EQ(name(), member.displayName);
        for (const pilotdeck::test::NegotiationCase& row : pilotdeck::test::negotiationCases) {
            SCOPED_TRACE(row.label);
            EXPECT_EQ(negotiate(row.hostMin, row.hostMax), row.created ? 6913 : -1);
        }

        boost::shared_ptr<IPlugin> plugin;
        for (const int version : {6912, 6914}) {
            create(plugin, version);
            EXPECT_EQ(plugin, nullptr) << version;
        }
        create(plugin, 6913);
        ASSERT_NE(plugin, nullptr);
        EXPECT_EQ(plugin->getState(), PluginState::created);
        EXPECT_TRUE(plugin->getDependencies().empty());
        EXPECT_EQ(plugin->getIdentifier(), member.identifier);
        EXPECT_EQ(plugin->getName(), member.displayName);
        // A second create empties the pointer before anything else.
        create(plugin, 6912);
        EXPECT_EQ(plugin, nullptr);
    }
}

} // namespace
