// Where secondary windows open: over the main window, inside its screen's
// available geometry, at their own size unless the screen is smaller.
#include "host_api/widgets/window_placement.h"

#include "support/app/qt_printers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

TEST(WindowPlacement, a_frame_is_centred_over_its_anchor_then_moved_inside_the_screen_and_shrunk_only_to_fit_it)
{
    struct Case {
        const char* label;
        QSize frame;
        QRect anchor;
        QRect available;
        QRect expected;
    };
    const QRect screen(0, 0, 1280, 1024);
    const Case cases[] = {
        {"centred where it fits", {800, 600}, {128, 100, 1024, 796}, screen, {240, 198, 800, 600}},
        {"map editor over a low main window", {1265, 630}, {0, 228, 1024, 796}, screen, {0, 311, 1265, 630}},
        {"tool window past the bottom", {1129, 716}, {200, 400, 1024, 796}, screen, {147, 308, 1129, 716}},
        {"past the right edge", {1100, 630}, {256, 100, 1024, 796}, screen, {180, 183, 1100, 630}},
        {"screen with a panel on top", {1265, 630}, {0, 0, 1024, 796}, {0, 28, 1280, 996}, {0, 83, 1265, 630}},
        {"second screen", {1129, 716}, {1380, 0, 1024, 796}, {1280, 0, 1920, 1080}, {1327, 40, 1129, 716}},
        {"screen smaller than the window", {1265, 630}, {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        const QRect placed = placedFrame(c.frame, c.anchor, c.available);
        EXPECT_EQ(placed, c.expected) << c.label;
        EXPECT_TRUE(c.available.contains(placed)) << c.label;
    }
}

// The offscreen screen is smaller than the map editor: the window's frame
// shrinks to the screen, its least size with it, and lies inside.
TEST(WindowPlacement, a_window_larger_than_the_screen_shrinks_to_it_and_lies_inside)
{
    QMainWindow main;
    main.resize(700, 500);
    main.show();
    const QRect available = main.screen()->availableGeometry();
    QWidget editor(&main, Qt::Window);
    editor.setMinimumSize(900, 600);
    editor.resize(available.width() + 465, available.height() + 100);
    placeSecondaryWindow(editor, &main);
    editor.show();
    EXPECT_EQ(editor.frameGeometry().size(), available.size());
    EXPECT_TRUE(available.contains(editor.frameGeometry())) << editor.frameGeometry();

    QWidget small(&main, Qt::Window);
    small.resize(300, 200);
    placeSecondaryWindow(small, &main);
    small.show();
    EXPECT_EQ(small.size(), QSize(300, 200));
    EXPECT_EQ(small.frameGeometry().center(), main.frameGeometry().center());
}

// While kept, a window larger than the offscreen screen shrinks to it when
// shown, framed or not; one that fits keeps its size and place.
TEST(WindowPlacement, while_kept_a_shown_window_larger_than_the_screen_fits_it_and_one_that_fits_stays)
{
    const EveryWindowKeptOnScreen kept(*QCoreApplication::instance());
    struct Case {
        const char* label;
        Qt::WindowFlags flags;
        QSize own;
    };
    for (const Case& c : {Case{"dialog", Qt::Dialog, {1000, 700}},
                          Case{"frameless window", Qt::Window | Qt::FramelessWindowHint, {1280, 720}}}) {
        QWidget large(nullptr, c.flags);
        large.setFixedSize(c.own);
        large.show();
        const QRect available = large.screen()->availableGeometry();
        EXPECT_EQ(large.frameGeometry(), available) << c.label;
    }
    QWidget fitting(nullptr, Qt::Window);
    fitting.resize(300, 200);
    fitting.move(100, 80);
    fitting.show();
    EXPECT_EQ(fitting.size(), QSize(300, 200));
    EXPECT_EQ(fitting.frameGeometry().topLeft(), QPoint(100, 80));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
