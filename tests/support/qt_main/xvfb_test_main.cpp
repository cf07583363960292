// Test entry point of the 3D frame tests: starts a private Xvfb (24-bit, no
// TCP, a free display number chosen by the server), then one QApplication on
// Qt's xcb platform against it, since the engine device needs real X11 window
// ids. Never falls back to another display or skips: no server, no tests.
#include "support/held_gl_driver.h"
#include "support/qt_main/private_config_home.h"
#include "support/xvfb_server.h"

#include "support/app/translation_guard.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv)
{
    const pilotdeck::test::PrivateConfigHome configHome;
    pilotdeck::test::XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "xvfb tests: could not start Xvfb (is the xvfb package installed?)\n");
        return 1;
    }
    pilotdeck::test::holdSoftwareGlDriver();
    int result = 1;
    {
        QApplication app(argc, argv);
        const vemo::kairon::pilot_deck::test::TranslationGuard guard(
            PILOTDECK_SOURCE_DIR, [](const std::string& problem) { ADD_FAILURE() << problem; });
        // Qt takes the user's locale on Unix; numbers in the 3D view's texts are C-formatted.
        std::setlocale(LC_NUMERIC, "C");
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
