/*
 * Checks the wording of the HUD's pose and version lines, their length limit and the widening of
 * bytes.
 */
#include "scene/hud_text.h"

#include <gtest/gtest.h>

namespace vemo::robot_platforms::kairon::gui {
namespace {

TEST(HudText, lines_are_formatted_in_the_c_locale_and_cut_at_255_characters)
{
    // The angle goes in as radians and is shown in degrees.
    EXPECT_EQ(hudPoseLine(core::Pose{1, 2, 0, -3.141592653589793, 0, 0}), L"Robot Pose (1.00, 2.00, -180.00)");
    EXPECT_EQ(hudVersionLine("2.9"), L"KAIRON Ver: v2.9");
    const std::wstring long_ = hudVersionLine(std::string(400, '9'));
    // Uncut it would be 13 + 400 = 413 characters.
    EXPECT_EQ(long_.size(), 255u);
    EXPECT_EQ(long_.substr(0, 13), L"KAIRON Ver: v");
    // UTF-8 bytes widen one by one.
    EXPECT_EQ(widenBounded("\xC3\xA9"), std::wstring(L"\u00C3\u00A9"));
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
