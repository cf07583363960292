// The "kairon" error category of the robot clients: robot error words, transport
// conditions of our own and the blocking layer's time-out share these values.
// Read from any thread; the one instance is built on first use.
#pragma once

#include "robot_platforms/kairon/kairon_error_table.h"

#include <boost/system/error_code.hpp>

#include <string>

namespace vemo::robot_platforms::kairon {

class kairon_error_category : public boost::system::error_category {
public:
    const char* name() const noexcept override;
    std::string message(int value) const override;
};

// The process-wide instance; codes compare equal only against this object.
const boost::system::error_category& kairon_category();

// A code of that category; value 0 is success.
boost::system::error_code kaironError(int value);
boost::system::error_code kaironError(KaironErrorValue value);

} // namespace vemo::robot_platforms::kairon
