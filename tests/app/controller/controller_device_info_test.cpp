/*
 * Checks how a version text is split into major and minor numbers and an rtm flag, each case on a
 * new info object so that no number carries over.
 */
#include "host_api/controller/controller_device_info.h"

#include <gtest/gtest.h>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

TEST(ControllerDeviceInfo, version_text_gives_its_numbers_only_with_three_parts_each_whole)
{
    struct Case {
        const char* text;
        int32_t major;
        int32_t minor;
        bool rtm;
    };
    // A part that is not wholly a number counts as 0 without spoiling the others: "3.1a.0" gives 3
    // and 0.
    const Case cases[] = {
        {"3.1.0-rtm", 3, 1, true},
        {"3.1", 0, 0, false},
        {"x.2.0", 0, 2, false},
        {"4.12.7.1", 4, 12, false},
        {"3.1a.0", 3, 0, false},
        {"release-rtm", 0, 0, true},
        {"", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ControllerDeviceInfo info;
        info.setKdkVersion(c.text);
        EXPECT_EQ(info.kdkVersion, c.text);
        EXPECT_EQ(info.kdkMajorVersion, c.major);
        EXPECT_EQ(info.kdkMinorVersion, c.minor);
        EXPECT_EQ(info.isRtmVersion, c.rtm);
    }
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
