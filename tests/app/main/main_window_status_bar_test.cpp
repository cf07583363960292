#include "main/main_window_status_bar.h"

#include "host_api/widgets/elided_label.h"
#include "support/app/cut_texts.h"
#include "support/app/screenshot.h"

#include <QLabel>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

QStringList texts(const MainWindowStatusBar& bar)
{
    QStringList out;
    for (const QLabel* label : bar.labels()) out << label->text();
    return out;
}

TEST(MainWindowStatusBar, each_text_lands_in_its_own_label)
{
    QStatusBar statusBar;
    MainWindowStatusBar bar(statusBar, "OpenGL");
    EXPECT_EQ(texts(bar), (QStringList{"Disconnected", "---", "", "Localization Quality: ---", "---", "Battery: ---%",
                                       "---", "---", "---", "---", "---", "OpenGL"}));
    StatusBarTexts status{"action", "quality", "temperature", "battery", "dc", "charging", "dock", "size", "scale"};
    bar.showStatus(status);
    bar.showEraser(0.2f);
    bar.showConnection("Connected");
    EXPECT_EQ(texts(bar), (QStringList{"Connected", "action", "Eraser: 0.2", "quality", "temperature", "battery", "dc",
                                       "charging", "dock", "size", "scale", "OpenGL"}));
}

TEST(MainWindowStatusBar, a_3d_view_that_did_not_come_up_is_shown_in_red)
{
    QStatusBar statusBar;
    MainWindowStatusBar bar(statusBar, "");
    bar.showDriver(false, "OpenGL");
    EXPECT_EQ(bar.labels().back()->text(), "No Graphics Driver");
    EXPECT_EQ(bar.labels().back()->styleSheet(), "QLabel { color: red; }");
    {
        // Along the foot of a 1024-wide main window.
        const ProgramStyleSheet look;
        statusBar.resize(1024, statusBar.sizeHint().height());
        statusBar.show();
        EXPECT_FALSE(saveScreenshot(statusBar, "status_bar_no_graphics_driver").empty());
    }
    bar.showDriver(true, "OpenGL");
    EXPECT_EQ(bar.labels().back()->text(), "OpenGL");
    EXPECT_EQ(bar.labels().back()->styleSheet(), "QLabel { color: white; }");
}

// A paused robot charging on its dock in a large site, at 1/16 scale: on a bar
// narrower than the whole fields the map position is down to its ellipsis and
// the widest robot fields show cut, each with its whole text as its tool tip;
// the connection and the driver stay whole. With room again all show whole.
TEST(MainWindowStatusBar, fields_without_room_give_it_up_widest_first_after_the_map_position)
{
    const ProgramStyleSheet look;
    // A window's own least size, as the main window's, lets its bar be narrower than its fields.
    QMainWindow window;
    window.setMinimumSize(600, 100);
    QStatusBar& statusBar = *window.statusBar();
    MainWindowStatusBar bar(statusBar, "OpenGL");
    bar.showConnection("Connected");
    bar.showEraser(0.2f);
    const StatusBarTexts status{"Action Paused", "Localization Quality: 100", "35\u2103", "Battery: 100%", "DC In",
                                "Charging", "On Dock", "215.350x180.700m", "1/16 x "};
    bar.showStatus(status);
    bar.showPosition(QPointF(-112.941, 102.176));
    const QStringList whole = texts(bar);
    window.resize(3000, 200);
    window.show();
    QApplication::processEvents();
    const int wholeNeeds = statusBar.layout()->totalMinimumSize().width();
    struct Case {
        int room;  // beside what the whole fields need
        bool fieldsCut;
    };
    for (const Case& shown : {Case{-120, true}, Case{60, false}}) {
        window.resize(wholeNeeds + shown.room, 200);
        QApplication::processEvents();
        int narrowestCut = 1 << 20;
        int widestWhole = 0;
        for (int i = 0; i < bar.labels().size(); ++i) {
            QLabel& label = *bar.labels()[i];
            EXPECT_GE(label.x(), 0) << i;
            EXPECT_LE(label.geometry().right(), statusBar.width()) << i << " at " << shown.room;
            const bool cut = label.text() != whole[i];
            EXPECT_EQ(cut, !cutTextsOf(label).empty()) << label.text().toStdString();
            EXPECT_EQ(label.toolTip().toStdString(), cut ? whole[i].toStdString() : "") << label.text().toStdString();
            const int wholeWidth = label.fontMetrics().horizontalAdvance(whole[i]);
            if (cut) narrowestCut = std::min(narrowestCut, wholeWidth);
            else if (i != 0 && i != bar.labels().size() - 1) widestWhole = std::max(widestWhole, wholeWidth);
        }
        EXPECT_EQ(narrowestCut < (1 << 20), shown.fieldsCut) << wholeNeeds << shown.room;
        if (shown.fieldsCut) {
            EXPECT_FALSE(saveScreenshot(statusBar, "status_bar_fields_cut").empty());
            EXPECT_GE(narrowestCut, widestWhole) << "a narrower field gave up room before a wider one";
            EXPECT_TRUE(bar.positionLabel()->isElided()) << bar.positionLabel()->text().toStdString();
        }
        EXPECT_EQ(bar.labels().front()->text(), "Connected");
        EXPECT_EQ(bar.labels().back()->text(), "OpenGL");
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
