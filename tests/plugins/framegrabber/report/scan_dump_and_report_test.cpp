// The scan dump file and the device report: exact texts, the dump through the
// prompt runner (cancel, an unwritable path, a read-only folder and a full
// disk in Chinese, with pictures), and the report's screenshot.
#include "framegrabber/report/device_info_dlg.h"
#include "framegrabber/report/scan_dump.h"

#include "../lidar/thread_task_host.h"
#include "../panel/scripted_lidar.h"

#include "framegrabber/lidar/tcp_lidar.h"
#include "support/fake_lidar/fake_lidar.h"

#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/file_size_limit.h"
#include "support/permissions_enforced.h"
#include "support/temp_folder.h"
#include "support/test_executable.h"

#include <QDir>
#include <QFile>
#include <QTextBrowser>

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using pilotdeck::test::ScriptedLidar;
using testing::ElementsAre;
using vemo::kairon::pilot_deck::DeviceInfoDlg;
using vemo::kairon::pilot_deck::deviceReportText;
using vemo::kairon::pilot_deck::dumpScanData;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::test::ScriptedPromptRunner;

// Compares the dump file and the device report with exact texts. A scripted lidar supplies status,
// points and modes; dumpScanData asks the prompt runner for a path, and the result is read back
// from the file or from the runner's journal and boxes. A path has to be queued with chooseFile
// before the dump that is to use it; without one the prompt counts as cancelled. Files are read
// without line-end translation, and one that cannot be opened reads as a marker, so it differs
// from an empty file.
std::string fileText(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
}

TEST(ScanDump, writes_the_points_of_the_moment_with_lf_line_ends)
{
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.path() + "/scan.txt";
    ScriptedLidar lidar;
    lidar.status = ILidar::statusScanning;
    // A point holds quality, angle, distance, while a file row has angle, distance, quality: {47,
    // 45, 1500.5} becomes "45.0000 1500.5 47", with four decimals for the angle and one for the
    // distance.
    lidar.points = {{47, 45.0f, 1500.5f}, {0, 0.125f, 80.0f}, {255, 359.5f, 12000.4f}};
    ScriptedPromptRunner::Scope prompts;
    prompts->chooseFile({QString::fromStdString(path), {}});
    dumpScanData(lidar, nullptr);
    EXPECT_EQ(fileText(path), "#KXLIDAR SCAN DATA\n#COUNT=3\n#Angule\tDistance\tQuality\n"
                              "45.0000 1500.5 47\n0.1250 80.0 0\n359.5000 12000.4 255\n");
    EXPECT_THAT(prompts->journal(), ElementsAre("save Open Config"));

    // The second dump goes to the same path and must replace the file: a count of 0 and no row
    // left from the first.
    lidar.points.clear();
    prompts->chooseFile({QString::fromStdString(path), {}});
    dumpScanData(lidar, nullptr);
    EXPECT_EQ(fileText(path), "#KXLIDAR SCAN DATA\n#COUNT=0\n#Angule\tDistance\tQuality\n");
}

TEST(ScanDump, does_nothing_unless_scanning_or_when_cancelled_and_warns_for_an_unwritable_path)
{
    pilotdeck::test::TempFolder folder;
    ScriptedLidar lidar;
    lidar.status = ILidar::statusScanStopped;
    ScriptedPromptRunner::Scope prompts;
    // A stopped scan ends the call before the prompt, so the journal stays empty.
    dumpScanData(lidar, nullptr);
    EXPECT_TRUE(prompts->journal().empty());

    lidar.status = ILidar::statusScanning;
    // No path is queued, so this prompt is cancelled: it adds a "save" entry but no box.
    dumpScanData(lidar, nullptr);
    const std::string unwritable = folder.path() + "/no/such/folder/scan.txt";
    prompts->chooseFile({QString::fromStdString(unwritable), {}});
    dumpScanData(lidar, nullptr);
    // Three dumps left two "save" entries, the cancelled one and the unwritable one, and only the
    // last brought a warning.
    EXPECT_THAT(prompts->journal(),
                ElementsAre("save Open Config", "save Open Config",
                            "box Warning: Can not open file: " + unwritable + "\nThe folder " + folder.path() +
                                "/no/such/folder does not exist."));
}

// A dump refused by a read-only folder or a full disk says what stood in the
// way in the operator's language after the box's own sentence; the system's
// words are the details. Root writes anywhere: the refusals are provoked as
// an ordinary user meets them.
TEST(ScanDump, a_refused_save_says_in_chinese_what_stood_in_the_way)
{
    const vemo::kairon::pilot_deck::test::ChineseTranslators chinese{
        pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) + "/pilotdeck.plugin.framegrabber"};
    // Without the translations the comparisons below would fail on English text, so the test stops
    // here.
    ASSERT_TRUE(chinese.loaded());
    pilotdeck::test::TempFolder folder;
    const QString top = QString::fromStdString(folder.path());
    const QString locked = top + "/locked";
    ASSERT_TRUE(QDir().mkpath(locked));
    // The owner may list and enter the folder but not write in it. The right to enter also lets
    // the later check look for the file inside.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    ScriptedLidar lidar;
    lidar.status = ILidar::statusScanning;
    lidar.points = {{47, 45.0f, 1500.5f}, {255, 359.5f, 12000.4f}};
    const struct {
        std::string name;
        QString path;
        // Each case brings its own call so that its guard object lives just as long as the dump;
        // the checks and the picture that follow run without the restriction.
        std::function<void()> save;
        QString sentence;
    } refusals[] = {
        {"read_only_folder", locked + "/scan.txt",
         [&] {
             const pilotdeck::test::PermissionsEnforced asUser;
             dumpScanData(lidar, nullptr);
         },
         QString::fromUtf8("不允许写入文件夹 %1。").arg(locked)},
        {"full_disk", top + "/scan.txt",
         [&] {
             // Less than the header.
             const pilotdeck::test::FileSizeLimit full(16);
             // The first header line alone takes 19 bytes with its line end, so a limit of 16
             // stops the write whatever the points are.
             dumpScanData(lidar, nullptr);
         },
         QString::fromUtf8("%1 所在的磁盘已满。").arg(top)},
    };
    for (const auto& refused : refusals) {
        SCOPED_TRACE(refused.name);
        // A new scope for each case, so the count of one box covers this refusal only.
        ScriptedPromptRunner::Scope prompts;
        prompts->chooseFile({refused.path, {}});
        refused.save();
        ASSERT_EQ(prompts->boxes().size(), 1u);
        const auto& box = prompts->boxes().front();
        EXPECT_EQ(box.title.toStdString(), "警告");
        // Both refusals share the first line; the second line tells them apart.
        EXPECT_EQ(box.text.toStdString(),
                  (QString::fromUtf8("无法打开文件：") + refused.path + "\n" + refused.sentence).toStdString());
        EXPECT_THAT(box.detailedText.toStdString(), testing::StartsWith((refused.path + ": ").toStdString()));
        // For the full disk this means that no cut-off file stays behind.
        EXPECT_FALSE(QFile::exists(refused.path));
        EXPECT_FALSE(vemo::kairon::pilot_deck::test::saveBoxPicture(box, "lidar_scan_dump_zh_" + refused.name).empty());
    }
}

TEST(DeviceReport, exact_text_with_short_firmware_health_words_and_mode_lines)
{
    ScriptedLidar lidar;
    lidar.modes = {{0, 250.0f, 12, 0x81, "Standard"}, {1, 62.5f, 12, 0x82, "Express"}};
    // Durations have two decimals, so 62.5 shows as 62.50. The report closes with a single space
    // after its last line end.
    EXPECT_EQ(deviceReportText(lidar).toStdString(),
              "Basic Info:\r\n-------------------\r\n Serial: 0123456789ABCDEF\r\n Firmware: 1.29\r\n Hardware: 7\r\n"
              " Health Status: OK\r\n\r\nMeasurement System Info:\r\n-------------------\r\n Sample Duration:\r\n"
              "  Standard: 250.00\r\n  Express: 62.50\r\n ");
    // Without modes the heading stays and the closing space follows it directly.
    lidar.modes.clear();
    EXPECT_THAT(deviceReportText(lidar).toStdString(), testing::EndsWith(" Sample Duration:\r\n "));
}

TEST(DeviceReport, firmware_is_cut_at_its_second_dot)
{
    struct Lidar : ScriptedLidar {
        QString firmware;
        QString getFirmwareVersion() override { return firmware; }
    };
    Lidar lidar;
    // Only the first row names std::pair: the element type is deduced from it and the other braces
    // convert to it. Texts with fewer than two dots stay whole.
    for (const auto& [given, shown] : {std::pair{"1.2", "1.2"}, {"1.29.5", "1.29"}, {"7", "7"}, {"a.b.c.d", "a.b"}}) {
        lidar.firmware = given;
        // The line end belongs to the expected text: without it "1.29" would also be found in an
        // uncut "1.29.5".
        EXPECT_THAT(deviceReportText(lidar).toStdString(), testing::HasSubstr(std::string(" Firmware: ") + shown + "\r\n"));
    }
}

TEST(DeviceReport, the_dialog_shows_the_report_readably_in_the_program_look)
{
    const vemo::kairon::pilot_deck::test::ProgramStyleSheet look;
    // Declared before the lidar and the dialog, so it is destroyed after both.
    auto fake = pilotdeck::test::FakeLidar::onTcp();
    fake->load(pilotdeck::test::FakeLidarProfile());
    auto lidar = boost::make_shared<vemo::kairon::pilot_deck::TCPLidar>(
        fake->port(), "127.0.0.1", boost::make_shared<pilotdeck::test::ThreadTaskHost>());
    ASSERT_TRUE(lidar->probe());
    DeviceInfoDlg dialog(nullptr, lidar);
    EXPECT_THAT(dialog.report().toStdString(), testing::HasSubstr(" Serial: "));
    EXPECT_EQ(dialog.windowTitle(), "Lidar Device Information");
    // The browser's plain text has LF line ends, the report CR LF. The replacement works on a
    // copy, since replace changes the string it is called on.
    EXPECT_EQ(dialog.browser()->toPlainText(), QString(dialog.report()).replace("\r\n", "\n"));
    dialog.show();
    EXPECT_FALSE(vemo::kairon::pilot_deck::test::saveScreenshot(dialog, "framegrabber_device_report").empty());
    EXPECT_THAT(vemo::kairon::pilot_deck::test::unreadableTexts(dialog), testing::IsEmpty());
}

} // namespace
