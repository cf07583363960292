// Test entry point of the application tests: one QApplication on the offscreen
// platform for the whole run, so widgets, timers and queued signals work.
#include "offscreen_sanitizer_options.h"
#include "private_config_home.h"

#include "support/app/translation_guard.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

int main(int argc, char** argv)
{
    const pilotdeck::test::PrivateConfigHome configHome;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const vemo::kairon::pilot_deck::test::TranslationGuard guard(
        PILOTDECK_SOURCE_DIR, [](const std::string& problem) { ADD_FAILURE() << problem; });
    // Qt takes the user's locale on Unix; numbers in the 3D view's texts are C-formatted.
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
