// Files a user picks or a plug-in folder holds, too large or not files at all:
// the patrol's configuration and the peer-log viewer's "Load Log" refuse them
// by size or type before reading, memory stays where it was, and the defaults
// or the tables shown stay as they were.
#include "plugins/tools/peer_log/peer_log_fixture.h"
#include "support/file_bytes.h"
#include "tools/log_widgets/nrvn_tab_widget.h"
#include "tools/patrol/patrol_config.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace fs = boost::filesystem;

constexpr std::uint64_t mib = 1024 * 1024;
constexpr std::uint64_t gib = 1024 * mib;
// Headroom for what the test itself allocates; far below any file of the table.
constexpr std::uint64_t allowedGrowth = 64 * mib;

// A sparse file: its size costs no disk and no time.
void sparseFile(const std::string& path, std::uint64_t size)
{
    std::ofstream{path};
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
}

std::uint64_t statusKib(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stoull(line.substr(line.find(':') + 1));
    return 0;
}

// The peak resident size starts again from the current one.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

class BoundedFileReadsTest : public PeerLogFixture {
protected:
    std::string patrolConfigPath()
    {
        fs::create_directories(folder.file("patrol/conf"));
        return folder.file("patrol/conf/patrol_cfg.json");
    }

    // The file's configuration is refused, the default configuration and the
    // root held before stay, and the refusal is logged.
    void expectPatrolRefusal(const std::string& path, const std::string& refusal)
    {
        const std::wstring wide(path.begin(), path.end());
        Json::Value old(Json::objectValue);
        old["old"] = true;
        Json::Value root = old;
        std::string error;
        EXPECT_FALSE(loadJsonConfigFile(root, wide, error));
        EXPECT_EQ(error, refusal);
        EXPECT_EQ(root, old);
        std::string conversion;
        const auto config = readPatrolConfig(wide, conversion);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->batteryPercentageToGoHome, 20);
        EXPECT_EQ(config->batteryPercentageToPatrol, 60);
        EXPECT_FALSE(config->automaticallyCharging);
        const std::string line = "failed to loadJsonConfigFile(), " + path + ", " + refusal + ".";
        EXPECT_EQ(log.textsFrom("vemo.kairon.pilot_deck.robot_patrol"), (std::vector<std::string>{line, line}));
    }

    // No new tab, the local table as it was, and the refusal in an error box naming the file.
    void expectPeerLogRefusal(const std::string& path, const std::string& refusal)
    {
        auto& form = viewer();
        form.appendRecords({record("kept", 1, "before the load")});
        const std::vector<std::string> shown = rowsOf(*form.localTable());
        const std::size_t boxes = prompts->boxes().size();
        prompts->chooseFile({QString::fromStdString(path), {}});
        form.onBtnLoadLogClicked();
        EXPECT_EQ(form.tabWidget()->count(), 1);
        EXPECT_EQ(rowsOf(*form.localTable()), shown);
        ASSERT_EQ(prompts->boxes().size(), boxes + 1);
        EXPECT_EQ((prompts->boxes().back().title + ": " + prompts->boxes().back().text).toStdString(),
                  "Error: " + refusal + "\nFile: " + path);
    }
};

TEST_F(BoundedFileReadsTest, huge_files_folders_and_devices_are_refused_unread_and_change_nothing)
{
    const struct {
        const char* label;
        // Puts the thing to read at the path and gives the path.
        std::function<std::string()> make;
        bool peerLog;
        std::string refusal;
    } cases[] = {
        {"a 1 GiB patrol configuration",
         [this] {
             const std::string path = patrolConfigPath();
             sparseFile(path, gib);
             return path;
         },
         false, "file too large"},
        {"a patrol configuration of 4 GiB and 2 bytes, whose size does not wrap to 2",
         [this] {
             const std::string path = patrolConfigPath();
             sparseFile(path, 4 * gib + 2);
             return path;
         },
         false, "file too large"},
        {"a folder at the patrol configuration's path",
         [this] {
             const std::string path = patrolConfigPath();
             fs::create_directories(path);
             return path;
         },
         false, "not a regular file"},
        {"the patrol configuration linked to /dev/zero",
         [this] {
             const std::string path = patrolConfigPath();
             fs::create_symlink("/dev/zero", path);
             return path;
         },
         false, "not a regular file"},
        {"a pipe at the patrol configuration's path, with no writer to wait for",
         [this] {
             const std::string path = patrolConfigPath();
             EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
             return path;
         },
         false, "not a regular file"},
        {"a 1 GiB peer-log file",
         [this] {
             const std::string path = folder.file("huge.log");
             sparseFile(path, gib);
             return path;
         },
         true, "file too large"},
        {"a peer-log file just over a lowered load limit",
         [this] {
             plugin->setMaxLoadFileBytes(mib);
             const std::string path = folder.file("over.log");
             pilotdeck::test::writeFileBytes(path, std::string(mib + 1, '\n'));
             return path;
         },
         true, "file too large"},
        {"a folder chosen as a peer-log file",
         [this] {
             fs::create_directories(folder.file("logs.log"));
             return folder.file("logs.log");
         },
         true, "not a regular file"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        resetPeak();
        const std::uint64_t before = statusKib("VmHWM:");
        ASSERT_GT(before, 0u);
        const std::string path = row.make();
        if (row.peerLog)
            expectPeerLogRefusal(path, row.refusal);
        else
            expectPatrolRefusal(path, row.refusal);
        EXPECT_LT((statusKib("VmHWM:") - before) * 1024, allowedGrowth);
        fs::remove_all(path);
        log.clear();
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
