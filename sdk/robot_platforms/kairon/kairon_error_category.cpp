#include "robot_platforms/kairon/kairon_error_category.h"

namespace vemo::robot_platforms::kairon {

const char* kairon_error_category::name() const noexcept { return "kairon"; }

std::string kairon_error_category::message(int value) const
{
    // Values 8 to 12 and -1 have no text of their own.
    static const char* const texts[] = {
        "Request timeout",      "Already connected", "Connection Lost",      "Unauthorized Request",
        "Request Timeout",      "Path Find Fail",    "Unsupported Command",
    };
    constexpr int count = static_cast<int>(sizeof(texts) / sizeof(texts[0]));
    if (value >= 1 && value <= count)
        return texts[value - 1];
    return "Unknown";
}

const boost::system::error_category& kairon_category()
{
    static const kairon_error_category instance;
    return instance;
}

} // namespace vemo::robot_platforms::kairon
