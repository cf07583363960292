// The plug-in manager dialog: lists, category tree, rows and their statuses,
// Run and Stop over the real plug-in host with the fixture plug-ins.
#include "plugin_manager_fixture.h"

#include "main/plugin_avatar_choice.h"
#include "host_api/plugin_host/i_plugin.h"
#include "support/app/chinese_translators.h"
#include "support/gate.h"

#include <QBuffer>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Drives the plug-in manager dialog through its own widgets and compares the category tree, the
// visible rows and each row's status and buttons with plain strings. The dialog tests place
// plug-ins on disk or fill the fake catalogue, load the host, sign in where the store is wanted,
// and then call open(), which builds a new dialog from the state reached by then. Clicks go to the
// real row buttons, so what a test reads back has passed through the host. The choice of an avatar
// icon is tested by itself, without a dialog.
TEST_F(PluginManagerFixture, only_the_exact_login_status_true_lists_the_store)
{
    harness.cloud->setPlugins({offer("store.a")});
    // None of these may count as signed in, not even the spellings that differ from "true" in case
    // alone. The request count runs on over the three passes, so a single request in any of them
    // fails the test, and the one expected afterwards belongs to the real sign-in.
    for (const char* status : {"True", "TRUE", "false"}) {
        signIn(status);
        open();
        EXPECT_THAT(tree(), ElementsAre("Local: [All]")) << status;
        EXPECT_EQ(dialog->catalogueList(), nullptr);
        EXPECT_EQ(harness.cloud->catalogueRequests(), 0u);
    }
    signIn();
    open();
    EXPECT_THAT(tree(), ElementsAre("Local: [All]", "Store: [All] [Tool]"));
    EXPECT_EQ(harness.cloud->catalogueRequests(), 1u);
    EXPECT_EQ(dialog->currentPage(), dialog->installedList());
}

TEST_F(PluginManagerFixture, category_items_follow_the_entries_and_filter_their_list)
{
    place("fixture.good", R"(, "category": "Tool")");
    place("fixture.chain_c", R"(, "category": "Robots")");
    place("fixture.chain_b", R"(, "category": "Tool")");
    // No category is given here, which yields a category item with an empty text, "[]". Categories
    // stand in the order they first appear in the entries: Tool comes from chain_b, then Robots
    // from chain_c, then the empty one.
    place("fixture.no_negotiation");
    load();
    signIn();
    open();
    // Entries in id order: chain_b (Tool), chain_c (Robots), good (Tool), no_negotiation (none).
    EXPECT_THAT(tree(), ElementsAre("Local: [All] [Tool] [Robots] []", "Store: [All]"));
    EXPECT_THAT(shown(dialog->installedList()),
                ElementsAre("fixture.chain_b", "fixture.chain_c", "fixture.good", "fixture.no_negotiation"));

    dialog->categoryTree()->setCurrentItem(categoryItem("Local", "Tool"));
    EXPECT_THAT(shown(dialog->installedList()), ElementsAre("fixture.chain_b", "fixture.good"));
    // A root item changes neither page nor filter.
    dialog->categoryTree()->setCurrentItem(categoryItem("Store", ""));
    EXPECT_EQ(dialog->currentPage(), dialog->installedList());
    EXPECT_THAT(shown(dialog->installedList()), ElementsAre("fixture.chain_b", "fixture.good"));
    // The store has no rows: the placeholder.
    dialog->categoryTree()->setCurrentItem(categoryItem("Store", "All"));
    EXPECT_EQ(dialog->currentPage(), dialog->emptyPage());
    EXPECT_THAT(qobject_cast<QTextBrowser*>(dialog->emptyPage())->toPlainText().toStdString(),
                testing::HasSubstr("unknown"));
    // Going back to All must lift the Tool filter as well as switch the page, so all four rows are
    // visible again.
    dialog->categoryTree()->setCurrentItem(categoryItem("Local", "All"));
    EXPECT_EQ(dialog->currentPage(), dialog->installedList());
    EXPECT_EQ(shown(dialog->installedList()).size(), 4u);
}

TEST_F(PluginManagerFixture, each_loader_state_has_its_line_and_buttons)
{
    for (const char* id : {"fixture.good", "fixture.failing_init", "fixture.chain_c", "fixture.chain_b",
                           "fixture.throwing_finalize"})
        place(id);
    placeNewer("fixture.newer_a");
    load();
    // chain_c is not named in any call on the host, yet its row is expected to read running:
    // initializing chain_b brings it up, and stopping chain_b leaves it up.
    for (const char* id : {"fixture.chain_b", "fixture.throwing_finalize"}) harness.host->initializePlugin(id);
    harness.host->initializePlugin("fixture.failing_init");
    harness.host->stopPlugin("fixture.chain_b");
    // An exception from this stop is swallowed because the case below is about the state the host
    // keeps afterwards, "failed to finalize".
    try {
        harness.host->stopPlugin("fixture.throwing_finalize");
    } catch (const std::exception&) {
    }
    signIn();
    auto bare = offer("store.bare");
    // An offer without a latest revision has nothing to download, so its row must show no Download
    // button.
    bare->latestRevision.reset();
    // fixture.good is offered under the id of an installed plug-in. It therefore has two rows, one
    // in each list, and the one in the store must not offer a download.
    harness.cloud->setPlugins({offer("fixture.good"), offer("store.new"), bare});
    open();
    struct Case {
        NrvnPluginInfoWidget* row;
        const char* look;
    };
    // The rows are looked up while this array is built, so it has to come after open(). The
    // pointers belong to that dialog and would dangle if it were opened again before the loop
    // ends.
    const Case cases[] = {
        {installed("fixture.good"), "<font color=red>not loaded</font> | Run"},
        {installed("fixture.newer_a"), "<font color=red>incompatible</font> |"},
        {installed("fixture.failing_init"), "<font color=red>failed to initialize</font> |"},
        {installed("fixture.chain_c"), "<font color=green>running</font> | Stop"},
        {installed("fixture.throwing_finalize"), "<font color=red>failed to finalize</font> |"},
        {installed("fixture.chain_b"), "<font color=red>stop</font> | Run"},
        {offered("fixture.good"), "<font color=gray>unknown</font> |"},
        {offered("store.new"), "<font color=gray>unknown</font> | Download"},
        {offered("store.bare"), "<font color=gray>unknown</font> |"},
    };
    for (const Case& c : cases) {
        // A missing row stops the test here, before it is dereferenced, and the expected look
        // tells which case it was.
        ASSERT_NE(c.row, nullptr) << c.look;
        EXPECT_EQ(look(*c.row), c.look);
    }
}

TEST_F(PluginManagerFixture, run_and_stop_refresh_every_row_and_reload_the_commands)
{
    place("fixture.good");
    place("fixture.failing_init");
    place("fixture.chain_c");
    place("fixture.chain_b", R"(, "dependencies": {"fixture.chain_c": "1.0"})");
    load();
    open();
    QSignalSpy changed(dialog.get(), &NrvnPluginManagerWidget::pluginStatusChanged);

    installed("fixture.good")->runButton()->click();
    EXPECT_EQ(look(*installed("fixture.good")), "<font color=green>running</font> | Stop");
    // The journal must match in full and in this order: one successful run reloads the commands
    // once, updates them, then rebuilds the tabs.
    EXPECT_THAT(commands->journal(), ElementsAre("reloadCommands", "updateCommands", "rebuildCategoryTabs"));
    EXPECT_EQ(changed.count(), 1);

    std::string shownWhenBoxOpened;
    // Runs at the moment the box opens and records the row as it looks then. This pins the order:
    // the row is refreshed before the failure is reported, so the operator never reads the warning
    // over a stale status.
    prompts->onBox([&](const MessageBoxPrompt&) { shownWhenBoxOpened = look(*installed("fixture.failing_init")); });
    installed("fixture.failing_init")->runButton()->click();
    EXPECT_EQ(shownWhenBoxOpened, "<font color=red>failed to initialize</font> |");
    EXPECT_THAT(boxes(), ElementsAre("Warning: Plugin loaded failure: " + name("fixture.failing_init")));
    EXPECT_EQ(prompts->boxes().back().icon, QMessageBox::Critical);

    // chain_b declares chain_c as a dependency, so running chain_b must start both. Stopping
    // chain_c then takes chain_b down with it, and both rows must follow although a single button
    // was clicked.
    installed("fixture.chain_b")->runButton()->click();
    EXPECT_EQ(look(*installed("fixture.chain_c")), "<font color=green>running</font> | Stop");
    installed("fixture.chain_c")->stopButton()->click();
    EXPECT_EQ(look(*installed("fixture.chain_c")), "<font color=red>stop</font> | Run");
    EXPECT_EQ(look(*installed("fixture.chain_b")), "<font color=red>stop</font> | Run");
    // Still the one box from failing_init: starting a dependency and stopping its dependent are
    // not reported as failures.
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(PluginManagerFixture, a_plugin_that_fails_to_stop_is_named_in_chinese)
{
    // The translators must be in place before the dialog makes its texts, and stay until the box
    // has been read.
    const ChineseTranslators chinese;
    ASSERT_TRUE(chinese.loaded());
    place("fixture.chain_c");
    place("fixture.throwing_finalize", R"(, "dependencies": {"fixture.chain_c": "1.0"})");
    load();
    open();
    installed("fixture.throwing_finalize")->runButton()->click();
    // The start has to pass without a box, so that the one found below can come from the stop
    // alone.
    ASSERT_TRUE(prompts->boxes().empty());
    installed("fixture.throwing_finalize")->stopButton()->click();
    EXPECT_THAT(boxes(), ElementsAre("警告: 插件停止失败：" + name("fixture.throwing_finalize")));
    EXPECT_EQ(prompts->boxes().back().icon, QMessageBox::Critical);
}

TEST(PluginAvatarChoice, the_first_icon_tall_enough_else_the_tallest)
{
    const auto icon = [](const char* name, int height) { return IconInfo{name, height, height, 1.0}; };
    struct Case {
        std::vector<IconInfo> icons;
        const char* chosen;
    };
    // The wanted height is 48. Of 32, 64 and 128 the first to reach it is 64; of 16 and 32 none
    // does, so the taller is taken. Equal heights keep the earlier icon, and a height of 0 is no
    // candidate, as if the list were empty.
    const Case cases[] = {
        {{icon("32", 32), icon("64", 64), icon("128", 128)}, "64"},
        {{icon("16", 16), icon("32", 32)}, "32"},
        {{icon("a", 32), icon("b", 32)}, "a"},
        {{icon("zero", 0)}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const auto chosen = chooseAvatarIcon(c.icons, 48);
        // No choice is turned into an empty name, so that it compares with the "" of the cases.
        EXPECT_EQ(chosen ? chosen->name : std::string(), c.chosen);
    }
}

TEST_F(PluginManagerFixture, catalogue_icons_arrive_after_the_dialog_is_up)
{
    QPixmap red(64, 64);
    red.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        red.save(&buffer, "PNG");
    }
    harness.cloud->setIcon("icon64.png", std::vector<uint8_t>(png.begin(), png.end()));
    auto withIcons = offer("store.icons");
    // The 32 icon is below the 48 of the avatar, so the 64 one is fetched.
    withIcons->latestRevision->icons = {{"icon32.png", 32, 32, 1.0}, {"icon64.png", 64, 64, 1.0}};
    auto zero = offer("store.zero");
    zero->latestRevision->icons = {{"flat.png", 10, 0, 1.0}};
    auto missing = offer("store.missing");
    // The fake catalogue is given no bytes under this name, so the request is made but brings no
    // picture.
    missing->latestRevision->icons = {{"gone.png", 48, 48, 1.0}};
    harness.cloud->setPlugins({withIcons, zero, missing, offer("store.none")});
    const auto gate = std::make_shared<pilotdeck::test::Gate>();
    // Must come before open(): the rows are then built while no icon can arrive, which shows that
    // the dialog does not wait for them.
    harness.cloud->holdIconsBehind(gate);
    signIn();
    open();
    // Built while the icons are held: every row shows a picture already.
    const QSize scaled(48, 48);
    EXPECT_EQ(offered("store.icons")->avatarLabel()->pixmap(Qt::ReturnByValue).size(), scaled);
    EXPECT_EQ(offered("store.zero")->avatarLabel()->pixmap(Qt::ReturnByValue).size(), QSize(64, 64));
    EXPECT_EQ(offered("store.none")->avatarLabel()->pixmap(Qt::ReturnByValue).size(), scaled);
    gate->open();
    // The pixel is the middle of the 48 x 48 picture. The macro keeps the event loop running while
    // it polls, so a picture delivered later can still reach the label.
    QTRY_COMPARE_WITH_TIMEOUT(offered("store.icons")->avatarLabel()->pixmap(Qt::ReturnByValue).toImage().pixelColor(24, 24),
                              QColor(Qt::red), 5000);
    // No bytes: the default picture at its own size.
    QTRY_COMPARE_WITH_TIMEOUT(offered("store.missing")->avatarLabel()->pixmap(Qt::ReturnByValue).size(), QSize(64, 64), 5000);
    // icon64.png and gone.png. The icon of height 0 and the entry without icons must cause no
    // request.
    EXPECT_EQ(harness.cloud->iconRequests().size(), 2u);
}

TEST_F(PluginManagerFixture, a_plugins_own_avatar_wins_over_the_catalogue_icons)
{
    place("fixture.good");
    QImage blue(96, 96, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    const std::string folder = harness.folder("plugins") + "/fixture.good/res/images/icons";
    // Saving an image does not create missing folders, so the path is made first.
    QDir().mkpath(QString::fromStdString(folder));
    ASSERT_TRUE(blue.save(QString::fromStdString(folder + "/plugin_avatar.png")));
    load();
    auto own = offer("fixture.good");
    own->latestRevision->icons = {{"icon.png", 64, 64, 1.0}};
    harness.cloud->setPlugins({own});
    signIn();
    open();
    const QPixmap picture = installed("fixture.good")->avatarLabel()->pixmap(Qt::ReturnByValue);
    EXPECT_EQ(picture.size(), QSize(48, 48));
    EXPECT_EQ(picture.toImage().pixelColor(10, 10), QColor(Qt::blue));
}

TEST_F(PluginManagerFixture, the_row_shows_the_pointing_hand_while_the_mouse_is_over_it)
{
    place("fixture.good");
    load();
    open();
    NrvnPluginInfoWidget* widget = installed("fixture.good");
    // A shape other than the default arrow, so that the leave event is seen to restore the earlier
    // cursor and not merely to clear it.
    widget->setCursor(Qt::IBeamCursor);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
    EXPECT_EQ(widget->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    EXPECT_EQ(widget->cursor().shape(), Qt::IBeamCursor);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
