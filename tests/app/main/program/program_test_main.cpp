// Entry point of the program tests: a private Xvfb for the whole run and no
// Qt application object, since the program's entry function makes its own
// (and every test that needs one makes it for its own length); the translation
// guard joins each one.
#include "support/app/translation_guard.h"
#include "support/held_gl_driver.h"
#include "support/xvfb_server.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    pilotdeck::test::XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "program tests: could not start Xvfb (is the xvfb package installed?)\n");
        return 1;
    }
    pilotdeck::test::holdSoftwareGlDriver();
    const vemo::kairon::pilot_deck::test::TranslationGuard guard(
        PILOTDECK_SOURCE_DIR, [](const std::string& problem) { ADD_FAILURE() << problem; });
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
