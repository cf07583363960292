/*
 * Checks the order of version texts: dotted numbers first, then an optional trailing date. A text
 * that can't be read as a version is never newer.
 */
#include "plugin_host/plugin_versions.h"

#include <gtest/gtest.h>

namespace {

using vemo::kairon::pilot_deck::isNewerVersion;

TEST(PluginVersionsTest, newer_version_compares_numbers_then_dates)
{
    struct Case {
        const char* a;
        const char* b;
        bool newer;
    };
    // Parts compare as numbers, so 1.10 beats 1.2, and an extra part wins, even a zero. A date
    // beats no date; month 13 is no date. The twenty nines overflow 64 bits and count as
    // unreadable.
    const Case cases[] = {
        {"1.2", "1.10", false},
        {"1.10", "1.2", true},
        {"1.2.0", "1.2", true},
        {"1.2", "1.2.0", false},
        {"1.2", "1.2", false},
        {"2", "1.9.9", true},
        {"1..2", "1.2", false},
        {"1.x", "1.0", false},
        {"1.2 20240102", "1.2 20240101", true},
        {"1.2 20240101", "1.2 20240101", false},
        {"1.2 20240101", "1.2", true},
        {"1.2", "1.2 20240101", false},
        {"1.2 beta 20240102", "1.2 rc 20240101", true},
        {"1.2 20241301", "1.2 20240101", false},
        {"1.0", "", true},
        {"", "1.0", false},
        {"", "", false},
        {"   ", "1.0", false},
        {"99999999999999999999", "1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isNewerVersion(c.a, c.b), c.newer) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

} // namespace
