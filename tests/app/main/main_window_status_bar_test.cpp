#include "main/main_window_status_bar.h"

#include "support/app/screenshot.h"

#include <QLabel>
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

} // namespace
} // namespace vemo::kairon::pilot_deck::test
