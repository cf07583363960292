// The main window's secondary windows open over it and inside its screen:
// the offscreen screen through the window's own openings, and a 1280 x 1024
// screen, which the offscreen platform does not have, as pictures of where
// each window's frame goes at its own size.
#include "main_window_fixture.h"

#include "host_api/widgets/window_placement.h"
#include "main/nrvn_base_health_info_form.h"
#include "map_editor/map_transform_tool.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "map_editor/nrvn_multi_floor_map_editor.h"
#include "support/app/screen_picture.h"
#include "support/app/screenshot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <memory>

namespace vemo::kairon::pilot_deck::test {
namespace {

class SecondaryWindowsTest : public MainWindowFixture {
protected:
    SecondaryWindowsTest()
    {
        // The window has to be created and shown before any test body runs, since the secondary
        // windows are opened from it or take it as their parent.
        makeWindow();
        window->show();
    }
};

TEST_F(SecondaryWindowsTest, each_window_opens_inside_the_screen_the_main_window_is_on)
{
    window->showMapEditor();
    window->showMultiFloorMapEditor();
    window->showBaseHealthInfoForm();
    // The health form may appear after a delay, so the test runs the event loop until it exists.
    // The two editors are expected at once.
    ASSERT_TRUE(spinUntil([&] { return window->healthForm() != nullptr; }));
    const QRect available = window->screen()->availableGeometry();
    struct Opened {
        const char* name;
        QWidget* window;
    };
    for (const Opened& opened : {Opened{"map editor", window->mapEditor()},
                                 Opened{"multi-floor editor", window->multiFloorMapEditor()},
                                 Opened{"health form", window->healthForm()}}) {
        ASSERT_NE(opened.window, nullptr) << opened.name;
        EXPECT_TRUE(opened.window->isVisible()) << opened.name;
        // Uses the frame rather than the client area, so a title bar outside the available screen
        // would fail too.
        EXPECT_TRUE(available.contains(opened.window->frameGeometry()))
            << opened.name << " at " << opened.window->frameGeometry();
    }
}

TEST_F(SecondaryWindowsTest, on_a_1280_by_1024_screen_each_window_keeps_its_size_with_its_frame_inside)
{
    ProgramStyleSheet style;
    window->resize(1024, 768);
    const QRect screen(0, 0, 1280, 1024);
    // The main window spans x 128 to 1152, centred across the screen, and y 256 to 1024, touching
    // the bottom edge. A window placed over it therefore has no room to spare below.
    const QRect mainFrame(QPoint(128, 256), window->size());
    NrvnMapEditorForm editor(window.get(), window.get());
    NrvnMultiFloorMapEditor floors(window.get(), window.get(), MapTransformTool(folderPath()));
    NrvnBaseHealthInfoForm health(window.get());
    struct Shown {
        const char* name;
        // A reference, because widgets cannot be copied. The three windows live until the end of
        // the test.
        QWidget& window;
        QSize own;
    };
    for (const Shown& shown : {Shown{"map_editor", editor, {1265, 600}}, Shown{"multi_floor_editor", floors, {831, 600}},
                               Shown{"health_form", health, {900, 220}}}) {
        // Checked before show(), so this is the size the window gives itself.
        EXPECT_EQ(shown.window.size(), shown.own) << shown.name;
        // Shown as it is, so its picture is laid out.
        shown.window.show();
        QCoreApplication::processEvents();
        // Only the placement is computed for the larger screen; the real window is not moved.
        const QRect frame = placedFrame(shown.window.size(), mainFrame, screen);
        // The frame must not be shrunk to fit: the map editor's 1265 pixels leave just 15 of the
        // 1280 free.
        EXPECT_EQ(frame.size(), shown.own) << shown.name;
        EXPECT_TRUE(screen.contains(frame)) << shown.name << " at " << frame;
        EXPECT_FALSE(saveScreenPicture(screen.size(), {{window.get(), mainFrame}, {&shown.window, frame}},
                                       std::string("secondary_window_") + shown.name + "_1280x1024")
                         .empty());
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
