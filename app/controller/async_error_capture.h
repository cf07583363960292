// Turns the failure of a robot completion into the exception a future stores.
// Futures keep a copy of the exception, so the copy is made of exactly the SDK
// class that was thrown (a base-class copy would lose it). Any thread.
#pragma once

#include <boost/exception_ptr.hpp>
#include <boost/system/error_code.hpp>

namespace vemo::robot_platforms::kairon::ctrl {

// Call only inside a catch block. An SDK exception is copied as its own class;
// another standard exception becomes a std::runtime_error with its text;
// anything else is taken as it is.
boost::exception_ptr captureCurrentException();

// The SDK exception that a completion's error code maps to; empty for success.
boost::exception_ptr exceptionOfError(const boost::system::error_code& error);

} // namespace vemo::robot_platforms::kairon::ctrl
