// Entry point of the end-to-end tests: a private Xvfb for the whole run, and a
// Qt application of the test's own for pictures of its screen.
#include "support/held_gl_driver.h"
#include "support/qt_main/private_config_home.h"
#include "support/xvfb_server.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    const pilotdeck::test::PrivateConfigHome configHome;
    pilotdeck::test::XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "end-to-end tests: could not start Xvfb (is the xvfb package installed?)\n");
        return 1;
    }
    pilotdeck::test::holdSoftwareGlDriver();
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
