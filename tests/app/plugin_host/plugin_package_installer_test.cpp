#include "plugin_host/plugin_package_installer.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "plugin_host/i_plugin.h"
#include "support/default_log_capture.h"
#include "support/zip_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <functional>

namespace {

using pilotdeck::test::DefaultLogCapture;
using pilotdeck::test::PathOverride;
using pilotdeck::test::PluginHostHarness;
using pilotdeck::test::ZipEntry;
using pilotdeck::test::hostLogSource;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using vemo::kairon::pilot_deck::PluginInfo;
using vemo::kairon::pilot_deck::VersionInfo;
using vemo::plugin::PluginState;

const std::string pluginId = "fixture.good";

std::vector<ZipEntry> packageEntries(const std::string& describedId, const std::string& version)
{
    return {ZipEntry::folder("bin/"), ZipEntry::file("bin/" + pluginId + ".so", pilotdeck::test::fixtureLibrary(pluginId)),
            ZipEntry::file("plugin.json", pilotdeck::test::descriptionText(describedId, version))};
}

std::string sha256Of(const std::vector<uint8_t>& bytes)
{
    return QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// A package that must change nothing, and the warning it draws. "%s" stands
// for how the operation names the plug-in.
struct BadPackage {
    const char* label;
    std::vector<ZipEntry> entries;
    bool wrongHash;
    bool hideTool;
    const char* warning;
    // Whether an upgrade already took the plug-in out when it failed.
    bool takenOut;
};

class PluginPackagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        pilotdeck::test::placeFixture(pluginId, harness.folder("plugins"), "fixture.good_old");
        harness.host->addPluginDirectory(QString::fromStdString(harness.folder("plugins")));
        harness.host->loadPlugins();
        ASSERT_NE(harness.host->initializePlugin(pluginId), nullptr);
        installed = harness.host->getPluginRecords().at(pluginId);
        installedLoader = installed->loader;
        installedFiles = pilotdeck::test::folderContents(installed->directory);
        capture.clear();
    }

    boost::shared_ptr<PluginInfo> offer(const std::vector<ZipEntry>& entries, const std::string& version = "2.0.0",
                                        bool withHash = true)
    {
        const std::string path = harness.folder("offered.zip");
        pilotdeck::test::writeZip(path, entries);
        const std::string text = pilotdeck::test::readFileBytes(path);
        boost::filesystem::remove(path);
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        harness.cloud->setPackage(pluginId, bytes);
        auto record = boost::make_shared<PluginInfo>();
        record->id = pluginId;
        record->name = "Fixture";
        record->latestRevision = boost::make_shared<VersionInfo>();
        record->latestRevision->id = "rev2";
        record->latestRevision->version = version;
        record->latestRevision->packageHash = withHash ? sha256Of(bytes) : "";
        return record;
    }

    boost::shared_ptr<PluginInfo> offer(const BadPackage& bad)
    {
        auto record = offer(bad.entries);
        if (bad.wrongHash) {
            record->latestRevision->packageHash = std::string(64, '0');
        }
        return record;
    }

    static std::vector<BadPackage> badPackages()
    {
        const std::string escaped = "/tmp/pilotdeck-escaped-absolute";
        auto corrupt = packageEntries(pluginId, "2.0.0");
        corrupt[1].wrongCrc = true;
        auto plus = [](ZipEntry extra) {
            auto entries = packageEntries(pluginId, "2.0.0");
            entries.push_back(std::move(extra));
            return entries;
        };
        return {
            {"failed unpack", corrupt, false, false, "plugin id %s uncompress failure", true},
            {"wrong id", packageEntries("fixture.other", "2.0.0"), false, false,
             "plugin id %s package holds no valid description of that id", true},
            {"hash mismatch", packageEntries(pluginId, "2.0.0"), true, false, "plugin id %s package hash mismatch", false},
            {"zip slip", plus(ZipEntry::file("../../escaped", "x")), false, false,
             "plugin id %s package holds the unsafe entry ../../escaped", false},
            {"absolute entry", plus(ZipEntry::file(escaped, "x")), false, false,
             "plugin id %s package holds the unsafe entry /tmp/pilotdeck-escaped-absolute", false},
            {"link entry", plus(ZipEntry::link("bin/extra", "/etc/passwd")), false, false,
             "plugin id %s package holds the unsafe entry bin/extra", false},
            {"no unpacker", packageEntries(pluginId, "2.0.0"), false, true, "plugin id %s can not find uncompress tool",
             false},
        };
    }

    // Offers each bad package in turn (with no 7za on PATH where the case says so).
    void forEachBadPackage(const std::function<void(const BadPackage&, const boost::shared_ptr<PluginInfo>&)>& check)
    {
        for (const BadPackage& bad : badPackages()) {
            SCOPED_TRACE(bad.label);
            capture.clear();
            const auto catalogue = offer(bad);
            std::unique_ptr<PathOverride> path;
            if (bad.hideTool) {
                path = std::make_unique<PathOverride>(harness.folder("plugins"));
            }
            check(bad, catalogue);
        }
    }

    static std::string warning(const char* format, const std::string& subject)
    {
        std::string text = format;
        return text.replace(text.find("%s"), 2, subject);
    }

    // Neither a package, nor a working folder, nor an escaped file is left.
    void expectNothingLeftBehind()
    {
        EXPECT_THAT(pilotdeck::test::folderContents(harness.folder("temp")), IsEmpty());
        EXPECT_FALSE(boost::filesystem::exists(harness.folder("temp/" + pluginId)));
        EXPECT_FALSE(boost::filesystem::exists(harness.folder("escaped")));
        EXPECT_FALSE(boost::filesystem::exists("/tmp/pilotdeck-escaped-absolute"));
    }

    void expectInstalledRunning()
    {
        EXPECT_EQ(harness.host->getPluginRecords().at(pluginId), installed);
        EXPECT_EQ(installed->loader, installedLoader);
        EXPECT_EQ(harness.stateOf(pluginId), PluginState::running);
        EXPECT_EQ(pilotdeck::test::folderContents(installed->directory), installedFiles);
    }

    std::vector<std::string> pluginFolders()
    {
        std::vector<std::string> names;
        for (boost::filesystem::directory_iterator it(harness.folder("plugins")), end; it != end; ++it) {
            names.push_back(it->path().filename().string());
        }
        return names;
    }

    PluginHostHarness harness;
    DefaultLogCapture capture;
    boost::shared_ptr<PluginInfo> installed;
    boost::shared_ptr<vemo::plugin::IPluginLoader> installedLoader;
    std::map<std::string, std::string> installedFiles;
};

TEST_F(PluginPackagesTest, install_of_a_newer_revision_replaces_the_installed_copy)
{
    const auto catalogue = offer(packageEntries(pluginId, "2.0.0"));
    const auto oldPlugin = installedLoader->getPlugin();
    installedLoader.reset();

    const auto record = harness.host->installPlugin(catalogue);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(harness.host->getPluginRecords().at(pluginId), record);
    EXPECT_EQ(record->installedRevision->version, "2.0.0");
    ASSERT_NE(record->loader, nullptr);
    EXPECT_NE(record->loader->getOrCreatePlugin(), nullptr);
    EXPECT_EQ(oldPlugin->getState(), PluginState::finalized);
    EXPECT_EQ(installed->loader, nullptr);
    // The old copy lived in plugins/ and goes; the new one is <id>_<hhmmsszzz>.
    const auto folders = pluginFolders();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_THAT(folders[0], testing::MatchesRegex("fixture\\.good_[0-9]{9}"));
    EXPECT_EQ(record->directory, boost::filesystem::canonical(harness.folder("plugins/" + folders[0])).string());
    EXPECT_THAT(harness.cloud->requests(), ElementsAre(std::make_pair(pluginId, std::string("rev2"))));
    expectNothingLeftBehind();
}

TEST_F(PluginPackagesTest, install_failures_leave_the_installed_plugin_as_it_was)
{
    forEachBadPackage([&](const BadPackage& bad, const boost::shared_ptr<PluginInfo>& catalogue) {
        EXPECT_EQ(harness.host->installPlugin(catalogue), nullptr);
        EXPECT_THAT(capture.textsFrom(hostLogSource), Contains(warning(bad.warning, pluginId)));
        EXPECT_THAT(pluginFolders(), ElementsAre("fixture.good_old"));
        expectInstalledRunning();
        expectNothingLeftBehind();
    });
}

TEST_F(PluginPackagesTest, install_refuses_what_it_must_not_fetch)
{
    const auto incompatible = offer(packageEntries(pluginId, "2.0.0"));
    incompatible->latestRevision->minApiVersion = 7000;
    EXPECT_EQ(harness.host->installPlugin(incompatible), nullptr);

    const auto climbing = offer(packageEntries(pluginId, "2.0.0"));
    climbing->id = "../" + pluginId;
    EXPECT_EQ(harness.host->installPlugin(climbing), nullptr);

    EXPECT_THAT(harness.cloud->requests(), IsEmpty());
    EXPECT_THAT(capture.textsFrom(hostLogSource),
                ElementsAre("the latest version of plugin (id: fixture.good) does not compatible",
                            "plugin id ../fixture.good refused, not fit for a file name or not the catalogue's "
                            "../fixture.good"));

    const auto unavailable = offer(packageEntries(pluginId, "2.0.0"));
    harness.cloud->setPackage(pluginId, {});
    capture.clear();
    EXPECT_EQ(harness.host->installPlugin(unavailable), nullptr);
    EXPECT_THAT(capture.textsFrom(hostLogSource), ElementsAre("plugin id fixture.good download failure"));
    expectInstalledRunning();
    expectNothingLeftBehind();
}

TEST_F(PluginPackagesTest, package_without_a_hash_installs_with_a_warning)
{
    EXPECT_NE(harness.host->installPlugin(offer(packageEntries(pluginId, "2.0.0"), "2.0.0", false)), nullptr);
    EXPECT_THAT(capture.textsFrom(hostLogSource),
                Contains("plugin id fixture.good package carries no hash, unpacked unchecked"));
}

TEST_F(PluginPackagesTest, upgrade_replaces_the_files_in_place_and_loads_at_the_next_load)
{
    const auto oldPlugin = installedLoader->getPlugin();
    installedLoader.reset();
    EXPECT_TRUE(harness.host->upgradePlugin(installed, offer(packageEntries(pluginId, "2.0.0"))));
    EXPECT_EQ(oldPlugin->getState(), PluginState::finalized);
    EXPECT_EQ(installed->loader, nullptr);
    EXPECT_EQ(installed->installedRevision->version, "2.0.0");
    EXPECT_EQ(pilotdeck::test::readFileBytes(installed->directory + "/plugin.json"),
              pilotdeck::test::descriptionText(pluginId, "2.0.0"));
    expectNothingLeftBehind();

    harness.host->loadPlugins();
    EXPECT_NE(harness.host->initializePlugin(pluginId), nullptr);
}

TEST_F(PluginPackagesTest, upgrade_to_a_revision_that_is_not_newer_touches_nothing)
{
    EXPECT_FALSE(harness.host->upgradePlugin(installed, offer(packageEntries(pluginId, "1.0.0"), "1.0.0")));
    EXPECT_THAT(harness.cloud->requests(), IsEmpty());
    expectInstalledRunning();
}

TEST_F(PluginPackagesTest, upgrade_failures_restore_the_old_files_and_report_failure)
{
    forEachBadPackage([&](const BadPackage& bad, const boost::shared_ptr<PluginInfo>& catalogue) {
        EXPECT_FALSE(harness.host->upgradePlugin(installed, catalogue));
        EXPECT_THAT(capture.textsFrom(hostLogSource),
                    Contains(warning(bad.warning, pluginId + " of " + installed->directory)));
        EXPECT_EQ(pilotdeck::test::folderContents(installed->directory), installedFiles);
        EXPECT_EQ(installed->installedRevision->version, "1.0.0");
        expectNothingLeftBehind();
        if (bad.takenOut) {
            // Stopped and unloaded for the upgrade; the next load brings the old files back.
            EXPECT_EQ(installed->loader, nullptr);
            harness.host->loadPlugins();
            ASSERT_NE(harness.host->initializePlugin(pluginId), nullptr);
            installedLoader = installed->loader;
        }
        expectInstalledRunning();
    });
}

} // namespace
