// The log viewers' tab widget and row delegate, offscreen.
#include "tools/log_widgets/log_table_look.h"
#include "tools/log_widgets/nrvn_tab_widget.h"

#include "support/app/screenshot.h"
#include "host_api/widgets/text_contrast.h"

#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

// Counts what reaches the tab bar itself.
class EventCounter : public QObject {
public:
    int doubleClicks = 0;
    int others = 0;

protected:
    // Returning false lets the counted event go on to the bar, so counting does not change what
    // the bar does.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) ++doubleClicks;
        // Releases and moves are not counted, so one click adds one and one key stroke adds one.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) ++others;
        return false;
    }
};

TEST(NrvnTabWidget, a_double_click_selects_the_tab_reports_it_and_is_kept_from_the_bar)
{
    NrvnTabWidget tabs;
    tabs.addTab(new QWidget, "Local");
    tabs.addTab(new QWidget, "one.log");
    tabs.resize(400, 200);
    tabs.show();
    QTabBar* bar = tabs.tabBar();
    // Installed after the widget's own filter, so it runs first: remove and
    // re-add ours behind it to see only what passes.
    EventCounter counter;
    bar->removeEventFilter(&tabs);
    bar->installEventFilter(&counter);
    bar->installEventFilter(&tabs);
    QSignalSpy spy(&tabs, &NrvnTabWidget::tabDblClicked);
    // As a user's double-click arrives: its first click, then the double-click.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(spy.count(), 1);
    // The signal's argument is the tab's index: the centre of tabRect(1) gives 1.
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(tabs.currentIndex(), 1);
    // Zero here means the tab widget's filter swallowed the double-click before the counter behind
    // it could see it.
    EXPECT_EQ(counter.doubleClicks, 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QTest::keyClick(bar, Qt::Key_Right);
    // The press on tab 0 and the arrow key must get through. The click that came before the
    // double-click adds a press too, hence at least 2 and not exactly 2.
    EXPECT_GE(counter.others, 2);
    // Still the one report from before: neither a single click nor a key emits the signal.
    EXPECT_EQ(spy.count(), 1);
}

TEST(NrvnTabWidget, a_double_click_without_tabs_reports_minus_one)
{
    NrvnTabWidget tabs;
    tabs.resize(400, 200);
    tabs.show();
    QSignalSpy spy(&tabs, &NrvnTabWidget::tabDblClicked);
    // With no tab under the cursor there is no index to report, yet the signal still fires, so a
    // receiver has to expect -1.
    QTest::mouseDClick(tabs.tabBar(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), -1);
}

TEST(NrvnItemDelegate, paints_a_selected_row_in_its_own_hue_readable_on_the_selection_background)
{
    QTableWidget table;
    applyLogTableLook(table, {"Source", "Level", "Message"});
    EXPECT_EQ(table.columnCount(), 3);
    EXPECT_TRUE(table.verticalHeader()->isHidden());
    EXPECT_FALSE(table.showGrid());
    table.setRowCount(1);
    for (int column = 0; column < 3; ++column) {
        auto* item = new QTableWidgetItem("MMMMMMMMMMMMMMMM");
        item->setForeground(QColor(255, 0, 0));
        table.setItem(0, column, item);
    }
    table.resize(600, 120);
    table.show();
    table.selectRow(0);
    const QImage image = table.grab().toImage();
    const QRect cell = table.visualItemRect(table.item(0, 0));
    // A pixel counts as text when red stands out over equal green and blue: (255, 140, 140)
    // passes, since 255 > 200 and 115 > 50. The background fails with red at 43, and an edge pixel
    // blended half and half with it fails too, as it takes on more blue than green.
    int red = 0;
    int selection = 0;
    // QRect::right() is already left + width - 1, so both loops leave out the cell's last column
    // and row.
    for (int x = cell.left(); x < cell.right(); ++x) {
        for (int y = cell.top(); y < cell.bottom(); ++y) {
            // The item's rectangle is in viewport coordinates while the grabbed image covers the
            // whole table with its header, so the viewport's offset is added.
            const QColor pixel = image.pixelColor(x + table.viewport()->x(), y + table.viewport()->y());
            if (pixel == QColor(43, 83, 125)) ++selection;
            // Pure red reads at 2:1 there, so it is lightened, keeping its hue.
            if (pixel.red() > 200 && pixel.red() - pixel.green() > 50 && pixel.green() == pixel.blue()) ++red;
        }
    }
    EXPECT_GT(selection, 100);
    EXPECT_GT(red, 20);
    const test::TextContrast contrast = test::sampledTextContrast(table, cell.translated(table.viewport()->pos()));
    EXPECT_GE(contrast.ratio, readableContrast) << contrast.text;
}

} // namespace
} // namespace vemo::kairon::pilot_deck::log_view
