// Comparison and gtest printing of scan samples, for tests. They live in the
// sample's namespace, where argument lookup finds them.
#pragma once

#include "lidar/applet/scan_sample.h"

#include <ostream>

namespace kx::applet::kxlidar::drv {

inline bool operator==(const ScanSample& a, const ScanSample& b)
{
    // Field by field: the record is packed, so no reference may bind to a member.
    return a.angle == b.angle && a.distance == b.distance && a.quality == b.quality && a.flag == b.flag;
}

inline void PrintTo(const ScanSample& s, std::ostream* out)
{
    *out << "{" << s.angle << ", " << s.distance << ", " << int(s.quality) << ", " << int(s.flag) << "}";
}

inline std::ostream& operator<<(std::ostream& out, const ScanSample& s)
{
    PrintTo(s, &out);
    return out;
}

} // namespace kx::applet::kxlidar::drv
