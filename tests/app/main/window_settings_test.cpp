/*
 * Checks both directions of the main window's settings against an in-memory configuration: reading
 * them into a WindowSettings value with defaults for gaps, and saving a window's size and full
 * screen state under the same keys. The minimum size of 1024x768 is also the default size.
 */
#include "main/window_settings.h"

#include "support/app/fake_config_manager.h"
#include "support/app/qt_printers.h"

#include <QMainWindow>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

TEST(WindowSettings, stored_values_are_read_with_defaults_for_what_is_missing)
{
    struct Case {
        const char* label;
        std::vector<std::pair<const char*, const char*>> stored;
        WindowSettings expected;
    };
    const char* ann = R"({"display_name": "Ann"})";
    // The user name comes from the display name in the stored JSON. Unless the login status is
    // stored as true, the name gets the offline suffix; JSON that does not parse gives an empty
    // name even with an active status.
    const Case cases[] = {
        {"nothing stored", {}, {1024, 768, false, ""}},
        {"size and full screen", {{"window.width", "1300"}, {"window.height", "900"}, {"window.full_screen_mode", "true"}},
         {1300, 900, true, ""}},
        {"an active login", {{"login_userInfo", ann}, {"login_status", "true"}}, {1024, 768, false, "Ann"}},
        {"a login gone offline", {{"login_userInfo", ann}}, {1024, 768, false, "Ann (Offline Mode)"}},
        {"user information that does not parse", {{"login_userInfo", "{"}, {"login_status", "true"}},
         {1024, 768, false, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeConfigManager config;
        for (const auto& [key, value] : c.stored) config.setValue(key, QString(value));
        const WindowSettings read = readWindowSettings(&config);
        EXPECT_EQ(read.width, c.expected.width);
        EXPECT_EQ(read.height, c.expected.height);
        EXPECT_EQ(read.fullScreen, c.expected.fullScreen);
        EXPECT_EQ(read.userName, c.expected.userName);
    }
    // A null configuration is allowed and yields the defaults.
    EXPECT_EQ(readWindowSettings(nullptr).width, 1024);
}

TEST(WindowSettings, a_window_smaller_than_the_minimum_is_saved_at_the_minimum)
{
    FakeConfigManager config;
    QMainWindow window;
    window.resize(640, 480);
    saveWindowSettings(config, window);
    EXPECT_EQ(config.getValue("window.width"), QString("1024"));
    EXPECT_EQ(config.getValue("window.height"), QString("768"));
    EXPECT_EQ(config.getValue("window.full_screen_mode"), QString("false"));
    // Above the minimum the real size is kept, so the second save must replace the 1024 stored by
    // the first.
    window.resize(1500, 1000);
    saveWindowSettings(config, window);
    EXPECT_EQ(config.getValue("window.width"), QString("1500"));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
