#include "plugin_host/plugin_package_unpacker.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "support/temp_folder.h"
#include "support/zip_writer.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

namespace {

using pilotdeck::test::PathOverride;
using pilotdeck::test::ZipEntry;
using pilotdeck::test::writeZip;
using vemo::kairon::pilot_deck::PluginPackageUnpacker;
using Outcome = PluginPackageUnpacker::Outcome;
using Verdict = vemo::kairon::pilot_deck::PluginPackageListing::Verdict;

class PluginPackageUnpackerTest : public testing::Test {
protected:
    // Every call overwrites the same package.zip, so use one archive before making the next.
    QString zip(const std::vector<ZipEntry>& entries)
    {
        writeZip(temp.file("package.zip"), entries);
        return QString::fromStdString(temp.file("package.zip"));
    }

    pilotdeck::test::TempFolder temp;
};

TEST_F(PluginPackageUnpackerTest, listing_refuses_entries_that_leave_the_target_or_are_not_plain)
{
    struct Case {
        const char* label;
        ZipEntry entry;
        bool safe;
    };
    // Dots count only when a whole path part is "..", so "a..b/..." passes. Backslashes count as
    // separators too. The octal modes carry the Unix file type in their upper digits: 020000 is a
    // character device, 010000 a fifo.
    const Case cases[] = {
        {"file", ZipEntry::file("bin/x.so", "x"), true},
        {"folder", ZipEntry::folder("res/"), true},
        {"dots in a name", ZipEntry::file("a..b/...", "x"), true},
        {"climbing", ZipEntry::file("../evil", "x"), false},
        {"climbing inside", ZipEntry::file("bin/../../evil", "x"), false},
        {"climbing with backslashes", ZipEntry::file("a\\..\\..\\evil", "x"), false},
        {"absolute", ZipEntry::file("/tmp/evil", "x"), false},
        {"drive", ZipEntry::file("C:/evil", "x"), false},
        {"link", ZipEntry::link("bin/x.so", "/etc/passwd"), false},
        {"character device", ZipEntry{"dev", "", 020666, false, 0}, false},
        {"fifo", ZipEntry{"pipe", "", 010644, false, 0}, false},
    };
    const PluginPackageUnpacker unpacker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto result = unpacker.inspect(zip({ZipEntry::file("plugin.json", "{}"), c.entry}), {});
        EXPECT_EQ(result.outcome, c.safe ? Outcome::done : Outcome::refused);
        if (c.safe) {
            // The 2 is the size of "{}" in plugin.json; with the one-byte file "x" the total is 3.
            EXPECT_EQ(result.listing.unpackedBytes, qint64(2 + c.entry.data.size()));
        } else {
            EXPECT_EQ(result.listing.verdict, Verdict::unsafeEntry);
            EXPECT_EQ(result.listing.detail.toStdString(), c.entry.name);
        }
    }
}

TEST_F(PluginPackageUnpackerTest, unpacks_into_the_target_and_reports_a_failed_run)
{
    const PluginPackageUnpacker unpacker;
    // The space in the name shows that the path reaches the tool as one argument.
    const QString target = QString::fromStdString(temp.file("out dir"));
    // 7 is the length of "library", the size that a listing would have given.
    EXPECT_EQ(unpacker.unpack(zip({ZipEntry::file("bin/x.so", "library")}), target, 7).outcome, Outcome::done);
    EXPECT_EQ(pilotdeck::test::readFileBytes(temp.file("out dir/bin/x.so")), "library");

    ZipEntry corrupt = ZipEntry::file("plugin.json", "{}");
    corrupt.wrongCrc = true;
    // The size of 2 is right for "{}", so the failure comes from the checksum.
    EXPECT_EQ(unpacker.unpack(zip({corrupt}), QString::fromStdString(temp.file("other")), 2).outcome, Outcome::failed);
    EXPECT_EQ(unpacker.inspect(QString::fromStdString(temp.file("missing.zip")), {}).outcome, Outcome::failed);
}

TEST_F(PluginPackageUnpackerTest, tool_past_the_time_out_is_killed)
{
    const auto path = pilotdeck::test::standInUnpacker(temp.file("bin"), "exec sleep 30");
    // 200 ms against a tool that sleeps for 30 s: the outcome can't be a normal end.
    const PluginPackageUnpacker unpacker(std::chrono::milliseconds(200));
    EXPECT_EQ(unpacker.unpack(zip({}), QString::fromStdString(temp.file("out")), 0).outcome, Outcome::timedOut);
}

TEST_F(PluginPackageUnpackerTest, missing_tool_is_reported_before_anything_runs)
{
    // This folder holds no 7za, and the package written to it below doesn't change that.
    const PathOverride empty(temp.path());
    const PluginPackageUnpacker unpacker;
    EXPECT_TRUE(unpacker.toolPath().isEmpty());
    EXPECT_EQ(unpacker.inspect(zip({}), {}).outcome, Outcome::toolMissing);
}

} // namespace
