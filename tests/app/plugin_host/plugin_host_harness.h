// A plug-in host for tests: a fresh context with a fake catalogue and settings
// store, the plug-in manager started in it with the program folder in a
// temporary folder, and helpers that lay out the fixture plug-ins the build
// made. Test thread only.
#pragma once

#include "context/application_context.h"
#include "plugin_host/plugin_manager_service.h"
#include "support/file_bytes.h"
#include "support/app/fake_cloud_plugin_manager.h"
#include "support/app/fake_config_manager.h"
#include "support/app/plugin_library_fixture.h"
#include "support/temp_folder.h"

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace pilotdeck::test {

inline const std::string hostLogSource =
    "vemo.kairon.pilot_deck.PluginManagerService#com.norvane.kairon.pilot_deck.plugin_manager";
inline const std::string loaderLogSource = "vemo.kairon.pilotdeck.PluginLoader";

inline void writeFile(const std::string& path, const std::string& text)
{
    boost::filesystem::create_directories(boost::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string descriptionText(const std::string& id, const std::string& version, const std::string& more = "")
{
    return "{\"id\": \"" + id + "\", \"name\": \"Fixture " + id + "\", \"version\": \"" + version + "\"" +
           more + "}";
}

// The fixture's library as "bin/<id>.so" bytes.
inline std::string fixtureLibrary(const std::string& id)
{
    return readFileBytes(fixtureRoot() + "/" + id + "/bin/" + id + ".so");
}

// Lays out fixture id in <parent>/<name> (name defaults to the id), with its
// build description or the given one; returns the plug-in folder.
inline std::string placeFixture(const std::string& id, const std::string& parent, const std::string& name = "",
                                const std::string& description = "")
{
    const std::string folder = parent + "/" + (name.empty() ? id : name);
    writeFile(folder + "/bin/" + id + ".so", fixtureLibrary(id));
    writeFile(folder + "/plugin.json",
              description.empty() ? readFileBytes(fixtureRoot() + "/" + id + "/plugin.json") : description);
    return folder;
}

// Relative path => size and hash of every file below folder (empty when it is
// missing): compared whole, without printing libraries on a mismatch.
inline std::map<std::string, std::string> folderContents(const std::string& folder)
{
    std::map<std::string, std::string> files;
    if (!boost::filesystem::is_directory(folder)) {
        return files;
    }
    for (boost::filesystem::recursive_directory_iterator it(folder), end; it != end; ++it) {
        if (boost::filesystem::is_regular_file(it->symlink_status())) {
            const std::string content = readFileBytes(it->path().string());
            files[boost::filesystem::relative(it->path(), folder).string()] =
                std::to_string(content.size()) + " bytes, hash " + std::to_string(std::hash<std::string>()(content));
        }
    }
    return files;
}

// Replaces PATH while it lives, so a test decides which 7za is found.
class PathOverride {
public:
    explicit PathOverride(const std::string& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path.c_str()); }
    ~PathOverride() { qputenv("PATH", saved_); }
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;

private:
    const QByteArray saved_;
};

// Puts a 7za of the given shell script first on PATH while the result lives;
// the script is written into folder.
inline std::unique_ptr<PathOverride> standInUnpacker(const std::string& folder, const std::string& script)
{
    writeFile(folder + "/7za", "#!/bin/sh\n" + script + "\n");
    boost::filesystem::permissions(folder + "/7za", boost::filesystem::owner_all);
    return std::make_unique<PathOverride>(folder + ":" + qgetenv("PATH").toStdString());
}

class PluginHostHarness {
public:
    PluginHostHarness()
    {
        context->addService(cloud);
        context->addService(config);
        context->addService(host);
        context->startAllServices();
        host->setContext(context);
        host->setApiVersion(6913, 6913);
        host->setProgramFolder(QString::fromStdString(temp.path()));
    }
    // Breaks the reference loops (loaders and context hold the host).
    ~PluginHostHarness()
    {
        host->stopAllPlugins();
        host->setContext(nullptr);
        context->removeAllServices();
    }
    PluginHostHarness(const PluginHostHarness&) = delete;
    PluginHostHarness& operator=(const PluginHostHarness&) = delete;

    std::string folder(const std::string& name) const { return temp.file(name); }

    // Lays out the fixtures in <program>/<parent>/<id>, adds the folder and loads.
    void load(const std::vector<std::string>& ids, const std::string& parent = "plugins")
    {
        for (const std::string& id : ids) {
            placeFixture(id, folder(parent));
        }
        host->addPluginDirectory(QString::fromStdString(folder(parent)));
        host->loadPlugins();
    }

    vemo::plugin::PluginState stateOf(const std::string& id)
    {
        const auto records = host->getPluginRecords();
        const auto found = records.find(id);
        if (found == records.end() || !found->second->loader) {
            throw std::runtime_error("no loaded plugin " + id);
        }
        return found->second->loader->getStatus();
    }

    TempFolder temp;
    boost::shared_ptr<vemo::context::ApplicationContext> context =
        boost::make_shared<vemo::context::ApplicationContext>();
    boost::shared_ptr<FakeCloudPluginManager> cloud = boost::make_shared<FakeCloudPluginManager>();
    boost::shared_ptr<vemo::kairon::pilot_deck::test::FakeConfigManager> config =
        boost::make_shared<vemo::kairon::pilot_deck::test::FakeConfigManager>();
    boost::shared_ptr<vemo::kairon::pilot_deck::PluginManagerService> host =
        boost::make_shared<vemo::kairon::pilot_deck::PluginManagerService>(
            "com.norvane.kairon.pilot_deck.plugin_manager", "Pilot Deck Plugin Manager");
};

} // namespace pilotdeck::test
