// The one place where an error code of a robot operation becomes an SDK
// exception: the blocking layer hands every completion's code here. Stateless;
// runs on the thread that called the blocking operation.
#pragma once

#include <boost/system/error_code.hpp>

namespace vemo::robot_platforms::detail {

struct KaironErrorHandler {
    // Returns for value 0 (whatever the category); otherwise throws one of the
    // SDK exceptions. Codes of any category named "kairon" map as robot codes.
    static void throwOnError(const boost::system::error_code& error);
    // Value 1 of the kairon category: a blocking wait ran out of time.
    static boost::system::error_code timeOutError();
};

} // namespace vemo::robot_platforms::detail
