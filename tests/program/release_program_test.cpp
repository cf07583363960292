// The program a user builds and starts (scripts/build-release): GCC at -O3,
// its own unity units, installed into its own program folder. The sanitizer
// builds prove nothing about it, so CI starts it here with the simulated robot
// of the same tree: the window comes up with every plug-in, connects through
// its dialog and shows the robot's map. Run only with PILOTDECK_RELEASE_TREE.
#include "program/program_fixture.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ReleaseProgram = ProgramFixture;

TEST_F(ReleaseProgram, StartsFromItsFolderWithEveryPluginAndShowsTheConnectedRobotsMap)
{
    ASSERT_NO_FATAL_FAILURE(startConnected());
    const auto walls = [](const QImage& picture) { return pixelsNear(picture, qRgb(0, 0, 0), 30); };
    const QImage view = waitForPicture(liveView(), [&](const QImage& picture) { return walls(picture) > 2000; });
    saveScreen("release_program_connected", mainWindow.geometry);
    EXPECT_GT(walls(view), 2000) << "the live view shows no walls of the robot's map";
    expectAHealthyLog();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
