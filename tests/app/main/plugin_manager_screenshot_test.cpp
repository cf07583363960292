// What a person sees of the plug-in manager: the installed plug-ins with
// their statuses and details, and the store while signed in. Also the main
// window's "Plugins" call, which runs the dialog through the prompt runner.
#include "plugin_manager_fixture.h"

#include "main_window_fixture.h"
#include "support/app/chinese_translators.h"
#include "support/app/screenshot.h"
#include "main/nrvn_top_menu_widget.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using testing::Contains;

// Opens the plug-in manager on screen in typical states, checks what the rows say and saves a
// picture of it. The screen tests share a fixture that adds the program's style sheet and a show()
// which waits for the window to be exposed; icons for the store are painted here and served by the
// fake catalogue. The last test starts from the main window instead, lets the prompt runner act on
// the dialog, and counts the status changes that the window passes on.
std::vector<uint8_t> iconBytes(const QColor& colour, const QString& letter)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(4, 4, 56, 56, 12, 12);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(32);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, letter);
    // The painter must let go of the image before it is saved.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(png.begin(), png.end());
}

// Holds the style sheet as a member, so it is in place before a test body opens the dialog.
class PluginManagerScreens : public PluginManagerFixture {
protected:
    const ProgramStyleSheet programLook;

    void show()
    {
        dialog->show();
        dialog->categoryTree()->expandAll();
        // A failed assertion leaves this helper but not the calling test, which goes on with its
        // next line.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
};

TEST_F(PluginManagerScreens, installed_plugins_with_their_statuses_and_details)
{
    place("fixture.good", R"(, "name": "Lidar Inspector", "category": "Tool",
          "author": {"name": "Norvane Robotics", "email": "plugins@norvane.example"},
          "description": "Shows the live lidar scan\nand its health.", "releaseNote": "Faster redraw.")",
          "1.4.2");
    place("fixture.chain_c", R"(, "name": "Map Tiles", "category": "Tool")");
    place("fixture.failing_init", R"(, "name": "Battery Monitor", "category": "Diagnosis")");
    place("fixture.chain_b", R"(, "name": "Route Planner", "category": "Extension",
          "dependencies": {"fixture.chain_c": "1.0"})");
    // Cannot be started by this host, so its row shows the incompatible status without any call to
    // initialize it.
    placeNewer("fixture.newer_a", R"(, "name": "Fleet Bridge", "category": "Extension")");
    load();
    harness.host->initializePlugin("fixture.good");
    harness.host->initializePlugin("fixture.failing_init");
    open();
    show();
    // Rows are in id order, not in order of the names shown: chain_b is 0, chain_c 1, failing_init
    // 2, good 3. The assertion below guards that count.
    dialog->installedList()->setCurrentRow(3);
    ASSERT_EQ(dialog->selectedEntry()->id, "fixture.good");
    EXPECT_EQ(look(*installed("fixture.good")), "<font color=green>running</font> | Stop");
    EXPECT_EQ(look(*installed("fixture.newer_a")), "<font color=red>incompatible</font> |");
    EXPECT_EQ(look(*installed("fixture.failing_init")), "<font color=red>failed to initialize</font> |");
    EXPECT_FALSE(saveScreenshot(*dialog, "plugin_manager_local").empty());
}

TEST_F(PluginManagerScreens, the_store_while_signed_in)
{
    place("fixture.good", R"(, "name": "Lidar Inspector", "category": "Tool")");
    place("fixture.chain_c", R"(, "name": "Camera Calibration", "category": "Debug")");
    load();
    // Changes the entry it is given and returns the same one. The entry needs a latest revision,
    // which offer() supplies.
    const auto withIcon = [](boost::shared_ptr<PluginInfo> entry, const std::string& name, const char* icon) {
        entry->name = name;
        entry->description = "From the Norvane catalogue.";
        entry->latestRevision->icons = {{icon, 64, 64, 1.0}};
        return entry;
    };
    harness.cloud->setIcon("inspector.png", iconBytes(QColor(0, 122, 204), "L"));
    harness.cloud->setIcon("sweeper.png", iconBytes(QColor(46, 160, 67), "S"));
    harness.cloud->setIcon("camera.png", iconBytes(QColor(200, 120, 20), "C"));
    harness.cloud->setPlugins({withIcon(offer("fixture.good", "Tool"), "Lidar Inspector", "inspector.png"),
                               withIcon(offer("store.sweeper", "Extension"), "Sweep Planner", "sweeper.png"),
                               withIcon(offer("fixture.chain_c", "Debug"), "Camera Calibration", "camera.png")});
    signIn();
    open();
    show();
    dialog->categoryTree()->setCurrentItem(categoryItem("Store", "All"));
    // The sweeper was handed over second but is row 2, because the rows go by id: fixture.chain_c,
    // fixture.good, store.sweeper.
    dialog->catalogueList()->setCurrentRow(2);
    ASSERT_EQ(dialog->selectedEntry()->id, "store.sweeper");
    // Three requests for three offers: the icons of plug-ins that are already installed are
    // fetched too.
    QTRY_COMPARE_WITH_TIMEOUT(harness.cloud->iconRequests().size(), std::size_t(3), 5000);
    // Waits until the painted icon has replaced the first picture. The 64 pixel image is scaled to
    // 48, so pixel 24 is its middle; the letter C is open there and leaves the plain background
    // colour to compare with.
    QTRY_VERIFY_WITH_TIMEOUT(
        offered("fixture.chain_c")->avatarLabel()->pixmap(Qt::ReturnByValue).toImage().pixelColor(24, 24) ==
            QColor(200, 120, 20),
        5000);
    EXPECT_FALSE(offered("store.sweeper")->downloadButton()->isHidden());
    // This plug-in is already installed, so the store offers no download for it.
    EXPECT_TRUE(offered("fixture.good")->downloadButton()->isHidden());
    EXPECT_FALSE(saveScreenshot(*dialog, "plugin_manager_store").empty());
}

// Under 中文 every category the shipped plug-ins name reads Chinese in the tree.
TEST_F(PluginManagerScreens, the_categories_read_in_chinese)
{
    const ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    place("fixture.good", R"(, "name": "Lidar Inspector", "category": "Tool")");
    place("fixture.chain_c", R"(, "name": "Map Tiles", "category": "Extension")");
    place("fixture.chain_b", R"(, "name": "Route Planner", "category": "Other")");
    place("fixture.failing_init", R"(, "name": "Battery Monitor", "category": "Diagnosis")");
    load();
    open();
    show();
    // Items are found by their displayed text, so the root has to be asked for in Chinese.
    QTreeWidgetItem* local = categoryItem(QString::fromUtf8("本地"), "");
    ASSERT_NE(local, nullptr);
    std::vector<QString> children;
    for (int i = 0; i < local->childCount(); ++i) children.push_back(local->child(i)->text(0));
    // "All" and the four categories, in any order: this test is about the wording, not the
    // sequence.
    EXPECT_THAT(children, testing::UnorderedElementsAre(QString::fromUtf8("全部"), QString::fromUtf8("工具"),
                                                        QString::fromUtf8("扩展"), QString::fromUtf8("其他"),
                                                        QString::fromUtf8("诊断")));
    // The item reads Chinese while the entry still says "Extension". The filter has to match the
    // two, or the list would come out empty.
    dialog->categoryTree()->setCurrentItem(categoryItem(QString::fromUtf8("本地"), QString::fromUtf8("扩展")));
    EXPECT_EQ(shown(dialog->installedList()), std::vector<std::string>{"fixture.chain_c"});
    EXPECT_FALSE(saveScreenshot(*dialog, "plugin_manager_categories_zh").empty());
}

class MainWindowPluginManager : public MainWindowFixture {};

TEST_F(MainWindowPluginManager, the_dialog_runs_through_the_prompt_runner_and_forwards_later_changes)
{
    // Placed before the window exists and its plug-ins start, so the dialog finds one installed
    // row.
    pilotdeck::test::placeFixture("fixture.good", folder.file("plugins"));
    makeWindow();
    ASSERT_EQ(window->startPlugins(), 0);
    // Attached after the start, so that status changes during start-up are not counted.
    QSignalSpy changed(window.get(), &NrvnPilotDeckMainWindow::signalPluginStatusChanged);
    // Stays -1 if the dialog never opens, which the check for 0 at the end would catch.
    int atOpen = -1;
    // A function of its own because a fatal assertion returns without a value, while the callback
    // given to the prompt runner must return the dialog's result.
    const auto whileShown = [&](QDialog& shown) {
        atOpen = changed.count();
        // Below the command strip, whose "Plugins" button opened it.
        const QWidget& strip = *window->topMenu();
        EXPECT_GT(strip.height(), 0);
        EXPECT_GE(shown.y(), strip.mapToGlobal(QPoint(0, strip.height())).y());
        auto* dialog = qobject_cast<NrvnPluginManagerWidget*>(&shown);
        ASSERT_NE(dialog, nullptr);
        auto* row = qobject_cast<NrvnPluginInfoWidget*>(dialog->installedList()->itemWidget(dialog->installedList()->item(0)));
        ASSERT_NE(row, nullptr);
        // The plug-in is running since the start, so it is stopped first and then run again. Each
        // click must reach the window's signal once: 1 after the stop, 2 after the run.
        row->stopButton()->click();
        EXPECT_EQ(changed.count(), 1);
        row->runButton()->click();
    };
    prompts->actOnDialog([&](QDialog& shown) {
        whileShown(shown);
        return static_cast<int>(QDialog::Rejected);
    });
    window->resize(1000, 700);
    window->show();
    // The window must be on screen before the dialog opens, or the strip would have no settled
    // height and position to compare with.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->runPluginManagerDialog();
    EXPECT_THAT(prompts->journal(), Contains("dialog Plugin Manager"));
    EXPECT_EQ(atOpen, 0);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(boxes().size(), 0u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
