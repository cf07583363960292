/*
 * Installs and upgrades a plug-in from packages held in memory, and checks what the host leaves on
 * disk, in its records and in the log. The fixture first gets version 1.0.0 loaded and running and
 * remembers its record, loader and files. A test then offers a package through the harness's
 * cloud, calls installPlugin or upgradePlugin with the matching catalogue record, and compares the
 * result with that remembered state. One table of bad packages serves both operations, which
 * differ in how the warning names the plug-in and in whether the old copy was already stopped.
 */
#include "plugin_host/plugin_package_installer.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "host_api/plugin_host/i_plugin.h"
#include "support/default_log_capture.h"
#include "support/memory_rise.h"
#include "support/tar_writer.h"
#include "support/zip_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QStandardPaths>

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <functional>
#include <map>
#include <memory>

namespace {

using pilotdeck::test::DefaultLogCapture;
using pilotdeck::test::MemoryRise;
using pilotdeck::test::PathOverride;
using pilotdeck::test::PluginHostHarness;
using pilotdeck::test::TarEntry;
using pilotdeck::test::ZipEntry;
using pilotdeck::test::hostLogSource;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using vemo::kairon::pilot_deck::PluginInfo;
using vemo::kairon::pilot_deck::VersionInfo;
using vemo::plugin::PluginState;

// Also names the library in bin/ and starts the folder name under plugins/. Its dot has to be
// escaped where a test matches it with a regex.
const std::string pluginId = "fixture.good";

// describedId goes into plugin.json alone; the library keeps pluginId, so "fixture.other" yields a
// package whose description disagrees with the id it is fetched under. The order matters:
// badPackages() reaches for the library as element 1 and for the description as element 2.
std::vector<ZipEntry> packageEntries(const std::string& describedId, const std::string& version)
{
    return {ZipEntry::folder("bin/"), ZipEntry::file("bin/" + pluginId + ".so", pilotdeck::test::fixtureLibrary(pluginId)),
            ZipEntry::file("plugin.json", pilotdeck::test::descriptionText(describedId, version))};
}

// Gives 64 hex digits, the form the catalogue record carries in packageHash.
std::string sha256Of(const std::vector<uint8_t>& bytes)
{
    return QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// The bytes a writer (writeZip, writeTar) makes of the entries.
template <class Entry>
std::string archiveBytes(void (*write)(const std::string&, const std::vector<Entry>&),
                         const std::vector<Entry>& entries)
{
    const pilotdeck::test::TempFolder folder;
    write(folder.file("package"), entries);
    return pilotdeck::test::readFileBytes(folder.file("package"));
}

std::string zipBytes(const std::vector<ZipEntry>& entries)
{
    return archiveBytes(pilotdeck::test::writeZip, entries);
}

// What answers for 7za: the real one, none, or one that lists the package
// truthfully and then unpacks 8 MiB more than it listed.
enum class Unpacker { real, missing, liar };

std::string liarScript()
{
    // An "l" command is handed to the real tool with its arguments unchanged. For any other
    // command the third argument must be -o<target>; "${3#-o}" strips the prefix to get the
    // folder. The 8388608 bytes are 8 MiB, and the sleep keeps the run going so that it has to be
    // stopped from outside. With exec the sleep takes over the shell's process, so a kill reaches
    // it directly.
    return "case \"$1\" in l) exec " + QStandardPaths::findExecutable("7za").toStdString() + " \"$@\";; esac\n"
           "mkdir -p \"${3#-o}/bin\" && head -c 8388608 /dev/zero > \"${3#-o}/bin/extra\"\n"
           "exec sleep 30";
}

// A package that must change nothing, and the warning it draws. "%s" stands
// for how the operation names the plug-in.
struct BadPackage {
    const char* label;
    std::string package;
    // Makes offer() put 64 zeros in the catalogue in place of the package's real hash; the package
    // itself stays intact.
    bool wrongHash;
    Unpacker unpacker;
    // Any size limit is already filled in by withLimit(); warning() puts in the plug-in's name
    // later, when the operation is known.
    std::string warning;
    // Whether an upgrade already took the plug-in out when it failed.
    bool takenOut;
    // Settings in force for the case.
    std::map<QString, QString> settings = {};
    // When not 0, the most the operation may raise this process's peak memory.
    std::size_t mostMemory = 0;
};

// Keeps shared ownership of the record and loader that were in force before the operation. A test
// that expects the old plug-in to go therefore resets installedLoader first, or the fixture would
// keep that loader alive.
class PluginPackagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The "_old" suffix can't match the nine digits that a newly installed folder ends in, so
        // a folder name alone tells the two copies apart.
        pilotdeck::test::placeFixture(pluginId, harness.folder("plugins"), "fixture.good_old");
        harness.host->addPluginDirectory(QString::fromStdString(harness.folder("plugins")));
        harness.host->loadPlugins();
        // A failed ASSERT here makes GoogleTest skip the test body, so no test runs against a
        // plug-in that never started.
        ASSERT_NE(harness.host->initializePlugin(pluginId), nullptr);
        installed = harness.host->getPluginRecords().at(pluginId);
        installedLoader = installed->loader;
        installedFiles = pilotdeck::test::folderContents(installed->localPath);
        // Drops the messages of loading, since some tests compare the whole list of captured
        // texts.
        capture.clear();
    }

    boost::shared_ptr<PluginInfo> offer(const std::vector<ZipEntry>& entries, const std::string& version = "2.0.0",
                                        bool withHash = true)
    {
        return offer(zipBytes(entries), version, withHash);
    }

    // Puts the package in the cloud and returns the catalogue record that leads to it. The hash is
    // taken from the very bytes offered, so even a malformed package gets past the hash check and
    // is judged by its contents.
    boost::shared_ptr<PluginInfo> offer(const std::string& package, const std::string& version, bool withHash)
    {
        const std::vector<uint8_t> bytes(package.begin(), package.end());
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
        auto record = offer(bad.package, "2.0.0", true);
        // The hash is swapped after the package has been stored, so that the catalogue alone is at
        // fault.
        if (bad.wrongHash) {
            record->latestRevision->packageHash = std::string(64, '0');
        }
        return record;
    }

    static std::vector<BadPackage> badPackages()
    {
        // The same path is spelled out in the expected warning below and in
        // expectNothingLeftBehind(); the three have to change together.
        const std::string escaped = "/tmp/pilotdeck-escaped-absolute";
        const auto good = packageEntries(pluginId, "2.0.0");
        auto corrupt = good;
        // Element 1 is the library. A wrong checksum doesn't show in the listing but fails the
        // unpacking, which is why this case counts as taken out.
        corrupt[1].wrongCrc = true;
        // Adds the extra entries to a complete, valid package, so a refusal can be put down to
        // them and not to something lacking.
        auto plus = [&](std::vector<ZipEntry> extra) {
            auto entries = good;
            entries.insert(entries.end(), extra.begin(), extra.end());
            return zipBytes(entries);
        };
        // Made once: a hundred thousand entries take seconds to write.
        static const std::string manyEntries = [&] {
            // The files are empty, so they add nothing to the unpacked size and it is the entry
            // limit that is hit.
            std::vector<ZipEntry> files;
            for (int i = 0; i < 100000; ++i) {
                files.push_back(ZipEntry::file("res/" + std::to_string(i), ""));
            }
            return plus(files);
        }();
        // The total that the real listing gives for the good package; the lying unpacker's case
        // expects this number in its warning.
        qint64 listed = 0;
        for (const ZipEntry& entry : good) {
            listed += static_cast<qint64>(entry.data.size());
        }
        const std::string tooLarge =
            "plugin id %s package unpacks to more than %lld bytes (plugin_package.max_unpacked_bytes)";
        // takenOut is true for the failures that show while unpacking or after it: bad checksum,
        // wrong id, false listing. A bad hash, a missing tool or a refused listing is found
        // earlier, with the old plug-in still running. The zip bomb lists 64 MiB against a limit
        // of 16 MiB (16777216). The two 300 MiB files add up to 600 MiB, over the default of 512
        // MiB (536870912), though neither exceeds it alone. In the tar, type '5' is a folder, '0'
        // a file and '3' a character device.
        return {
            {"failed unpack", zipBytes(corrupt), false, Unpacker::real, "plugin id %s uncompress failure", true},
            {"wrong id", zipBytes(packageEntries("fixture.other", "2.0.0")), false, Unpacker::real,
             "plugin id %s package holds no valid description of that id", true},
            {"hash mismatch", zipBytes(good), true, Unpacker::real, "plugin id %s package hash mismatch", false},
            {"zip slip", plus({ZipEntry::file("../../escaped", "x")}), false, Unpacker::real,
             "plugin id %s package holds the unsafe entry ../../escaped", false},
            {"absolute entry", plus({ZipEntry::file(escaped, "x")}), false, Unpacker::real,
             "plugin id %s package holds the unsafe entry /tmp/pilotdeck-escaped-absolute", false},
            {"link entry", plus({ZipEntry::link("bin/extra", "/etc/passwd")}), false, Unpacker::real,
             "plugin id %s package holds the unsafe entry bin/extra", false},
            {"no unpacker", zipBytes(good), false, Unpacker::missing, "plugin id %s can not find uncompress tool",
             false},
            {"zip bomb", plus({ZipEntry::zeroFile("bin/zeros", 64 << 20)}), false, Unpacker::real,
             withLimit(tooLarge, 16 << 20), false, {{"plugin_package.max_unpacked_bytes", "16777216"}}},
            // Each under the default limit, together over it.
            {"listed sizes add up past the default",
             plus({ZipEntry::zeroFile("bin/a", 300 << 20), ZipEntry::zeroFile("bin/b", 300 << 20)}), false,
             Unpacker::real, withLimit(tooLarge, 512 << 20), false},
            {"tar with a character device",
             archiveBytes<TarEntry>(pilotdeck::test::writeTar,
                                    {{"bin/", "", '5'}, {"bin/" + pluginId + ".so", good[1].data, '0'},
                                     {"plugin.json", good[2].data, '0'}, {"bin/null", "", '3'}}),
             false, Unpacker::real, "plugin id %s package holds the unsafe entry bin/null", false},
            // Its listing runs to 28 MB; it is read no further than the limit needs.
            {"too many entries", manyEntries, false, Unpacker::real,
             "plugin id %s package holds more than 1000 entries (plugin_package.max_entries)", false, {}, 64 << 20},
            {"listing that lies", zipBytes(good), false, Unpacker::liar,
             withLimit("plugin id %s package unpacked past its listed %lld bytes, stopped", listed), true},
        };
    }

    // Fills in the number of a warning, keeping "%s" for the plug-in.
    static std::string withLimit(const std::string& format, long long limit)
    {
        // The format must contain "%lld"; the 4 below is its length. With 16 << 20 the text reads
        // "more than 16777216 bytes".
        const std::size_t at = format.find("%lld");
        return format.substr(0, at) + std::to_string(limit) + format.substr(at + 4);
    }

    // Offers each bad package in turn, with its settings and unpacker.
    void forEachBadPackage(const std::function<void(const BadPackage&, const boost::shared_ptr<PluginInfo>&)>& check)
    {
        for (const BadPackage& bad : badPackages()) {
            SCOPED_TRACE(bad.label);
            // Without this a warning left from an earlier case could satisfy the check of a later
            // one.
            capture.clear();
            const auto catalogue = offer(bad);
            // Settings outlive a case, so both limits go back to their defaults first. Otherwise
            // the zip bomb's 16 MiB would still hold in the next case, which expects the default
            // of 512 MiB in its warning.
            harness.config->removeValue("plugin_package.max_unpacked_bytes");
            harness.config->removeValue("plugin_package.max_entries");
            for (const auto& [key, value] : bad.settings) {
                harness.config->setValue(key, value);
            }
            // Lives until the end of this round, so the search path stays overridden during
            // check() and no longer.
            std::unique_ptr<PathOverride> path;
            if (bad.unpacker == Unpacker::missing) {
                // The plugins folder holds plug-in folders and no 7za, so a search there finds
                // nothing.
                path = std::make_unique<PathOverride>(harness.folder("plugins"));
            } else if (bad.unpacker == Unpacker::liar) {
                path = pilotdeck::test::standInUnpacker(harness.folder("liar"), liarScript());
            }
            // Starts after the package has been built and offered, so that work isn't charged to
            // the operation.
            const MemoryRise memory;
            check(bad, catalogue);
            if (bad.mostMemory != 0) {
                EXPECT_LT(memory.bytes(), bad.mostMemory);
            }
        }
    }

    static std::string warning(const std::string& format, const std::string& subject)
    {
        // Works on a copy because replace() changes the string. The format must contain "%s";
        // without it replace() throws std::out_of_range.
        std::string text = format;
        return text.replace(text.find("%s"), 2, subject);
    }

    // Neither a package, nor a working folder, nor an escaped file is left.
    void expectNothingLeftBehind()
    {
        EXPECT_THAT(pilotdeck::test::folderContents(harness.folder("temp")), IsEmpty());
        EXPECT_FALSE(boost::filesystem::exists(harness.folder("temp/" + pluginId)));
        // From a working folder such as temp/fixture.good, the entry ../../escaped would land
        // here, beside temp.
        EXPECT_FALSE(boost::filesystem::exists(harness.folder("escaped")));
        EXPECT_FALSE(boost::filesystem::exists("/tmp/pilotdeck-escaped-absolute"));
    }

    // Compares the record and loader by address, so a plug-in that was unloaded and loaded again
    // fails even if it runs. After a deliberate reload the test must refresh installedLoader
    // first.
    void expectInstalledRunning()
    {
        EXPECT_EQ(harness.host->getPluginRecords().at(pluginId), installed);
        EXPECT_EQ(installed->loader, installedLoader);
        EXPECT_EQ(harness.stateOf(pluginId), PluginState::running);
        EXPECT_EQ(pilotdeck::test::folderContents(installed->localPath), installedFiles);
    }

    std::vector<std::string> pluginFolders()
    {
        std::vector<std::string> names;
        // The iterator gives entries in no set order, so callers can compare the result directly
        // only while one folder is expected.
        for (boost::filesystem::directory_iterator it(harness.folder("plugins")), end; it != end; ++it) {
            names.push_back(it->path().filename().string());
        }
        return names;
    }

    PluginHostHarness harness;
    DefaultLogCapture capture;
    // Still points to the old record after a successful install, when the host lists a new one
    // under the same id.
    boost::shared_ptr<PluginInfo> installed;
    boost::shared_ptr<vemo::plugin::IPluginLoader> installedLoader;
    std::map<std::string, std::string> installedFiles;
};

TEST_F(PluginPackagesTest, install_of_a_newer_revision_replaces_the_installed_copy)
{
    const auto catalogue = offer(packageEntries(pluginId, "2.0.0"));
    // Held separately so that the old plug-in's state can still be read once its loader is gone.
    const auto oldPlugin = installedLoader->getPlugin();
    installedLoader.reset();

    const auto record = harness.host->installPlugin(catalogue);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(harness.host->getPluginRecords().at(pluginId), record);
    EXPECT_EQ(record->version->version, "2.0.0");
    ASSERT_NE(record->loader, nullptr);
    EXPECT_NE(record->loader->getOrCreatePlugin(), nullptr);
    EXPECT_EQ(oldPlugin->getState(), PluginState::finalized);
    EXPECT_EQ(installed->loader, nullptr);
    // The old copy lived in plugins/ and goes; the new one is <id>_<hhmmsszzz>.
    const auto folders = pluginFolders();
    ASSERT_EQ(folders.size(), 1u);
    // The nine digits are two each for hours, minutes and seconds and three for milliseconds. The
    // whole name has to match, so fixture.good_old would fail.
    EXPECT_THAT(folders[0], testing::MatchesRegex("fixture\\.good_[0-9]{9}"));
    EXPECT_EQ(record->localPath, boost::filesystem::canonical(harness.folder("plugins/" + folders[0])).string());
    // One request in all, naming the catalogue's revision; a second download would fail this.
    EXPECT_THAT(harness.cloud->requests(), ElementsAre(std::make_pair(pluginId, std::string("rev2"))));
    expectNothingLeftBehind();
}

TEST_F(PluginPackagesTest, install_failures_leave_the_installed_plugin_as_it_was)
{
    forEachBadPackage([&](const BadPackage& bad, const boost::shared_ptr<PluginInfo>& catalogue) {
        EXPECT_EQ(harness.host->installPlugin(catalogue), nullptr);
        EXPECT_THAT(capture.textsFrom(hostLogSource), Contains(warning(bad.warning, pluginId)));
        // The old folder by itself also shows that no half-installed copy stayed in plugins/. An
        // install leaves the running plug-in alone in every case, whatever takenOut says, as that
        // flag concerns upgrades.
        EXPECT_THAT(pluginFolders(), ElementsAre("fixture.good_old"));
        expectInstalledRunning();
        expectNothingLeftBehind();
    });
}

TEST_F(PluginPackagesTest, install_of_a_package_whose_loader_cannot_be_made_leaves_nothing_behind)
{
    // A description without its library in bin/.
    const auto catalogue = offer({ZipEntry::file("plugin.json", pilotdeck::test::descriptionText(pluginId, "2.0.0"))});
    // The description is valid, so the failure comes late: the warning already names a new folder
    // under plugins/, which must be gone again afterwards.
    EXPECT_EQ(harness.host->installPlugin(catalogue), nullptr);
    EXPECT_THAT(capture.textsFrom(hostLogSource),
                Contains(testing::MatchesRegex(
                    "plugin id fixture\\.good of .*/plugins/fixture\\.good_[0-9]{9} create plugin loader failure")));
    EXPECT_THAT(pluginFolders(), ElementsAre("fixture.good_old"));
    expectInstalledRunning();
    expectNothingLeftBehind();
}

TEST_F(PluginPackagesTest, install_refuses_what_it_must_not_fetch)
{
    const auto incompatible = offer(packageEntries(pluginId, "2.0.0"));
    // The package itself is good; the required API version is what gets it refused.
    incompatible->latestRevision->minApiVersion = 7000;
    EXPECT_EQ(harness.host->installPlugin(incompatible), nullptr);

    const auto climbing = offer(packageEntries(pluginId, "2.0.0"));
    // Changed after offer(), so the cloud still holds the package under the plain id and the
    // refusal rests on the record's id.
    climbing->id = "../" + pluginId;
    EXPECT_EQ(harness.host->installPlugin(climbing), nullptr);

    // Both refusals must come before any download.
    EXPECT_THAT(harness.cloud->requests(), IsEmpty());
    EXPECT_THAT(capture.textsFrom(hostLogSource),
                ElementsAre("the latest version of plugin (id: fixture.good) does not compatible",
                            "plugin id ../fixture.good refused, not fit for a file name or not the catalogue's "
                            "../fixture.good"));

    const auto unavailable = offer(packageEntries(pluginId, "2.0.0"));
    // Replaces the package that offer() has just stored with no bytes, which the host reports as a
    // failed download.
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
    EXPECT_EQ(installed->version->version, "1.0.0") << "nothing is reloaded before the next load";
    // The new files sit in the old folder while the record still says 1.0.0; loadPlugins() below
    // has to run before the plug-in can be initialized again.
    EXPECT_EQ(pilotdeck::test::readFileBytes(installed->localPath + "/plugin.json"),
              pilotdeck::test::descriptionText(pluginId, "2.0.0"));
    expectNothingLeftBehind();

    harness.host->loadPlugins();
    EXPECT_NE(harness.host->initializePlugin(pluginId), nullptr);
}

TEST_F(PluginPackagesTest, upgrade_to_a_revision_that_is_not_newer_touches_nothing)
{
    // Offered and installed version are both 1.0.0. Equal is not newer, so the upgrade stops
    // before it asks the cloud for anything.
    EXPECT_FALSE(harness.host->upgradePlugin(installed, offer(packageEntries(pluginId, "1.0.0"), "1.0.0")));
    EXPECT_THAT(harness.cloud->requests(), IsEmpty());
    expectInstalledRunning();
}

TEST_F(PluginPackagesTest, upgrade_failures_restore_the_old_files_and_report_failure)
{
    forEachBadPackage([&](const BadPackage& bad, const boost::shared_ptr<PluginInfo>& catalogue) {
        EXPECT_FALSE(harness.host->upgradePlugin(installed, catalogue));
        // An upgrade names the plug-in by id and folder, where an install gives the id alone.
        EXPECT_THAT(capture.textsFrom(hostLogSource),
                    Contains(warning(bad.warning, pluginId + " of " + installed->localPath)));
        EXPECT_EQ(pilotdeck::test::folderContents(installed->localPath), installedFiles);
        EXPECT_EQ(installed->version->version, "1.0.0");
        expectNothingLeftBehind();
        if (bad.takenOut) {
            // Stopped and unloaded for the upgrade; the next load brings the old files back.
            EXPECT_EQ(installed->loader, nullptr);
            harness.host->loadPlugins();
            // A failure here leaves the lambda, not the test, so the remaining cases still run.
            ASSERT_NE(harness.host->initializePlugin(pluginId), nullptr);
            // The reload made a new loader, which expectInstalledRunning() must now compare with,
            // here and in later cases. The record isn't refreshed: the reload has to keep the same
            // one.
            installedLoader = installed->loader;
        }
        expectInstalledRunning();
    });
}

} // namespace
