/*
 * Throws the SDK exception that fits a nonzero error code. Robot codes are looked up in a table
 * whose row raises its own exception. Other codes are compared with the conditions for lost and
 * timed-out connections, and what matches neither is logged and thrown as a connection failure.
 * Both helpers are noreturn, so control never runs on from one into the other.
 */
#include "robot_platforms/detail/kairon_error_handler.h"

#include "robot_platforms/kairon/kairon_error_category.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/logger.h"
#include "system/util/wide_text.h"

#include <cstring>
#include <string>

namespace vemo::robot_platforms::detail {
namespace {

const char* const LOG_SOURCE = "vemo.robot_platforms.detail.KaironErrorHandler";

// Each plug-in library may carry its own category object, so the name decides
// when identity does not.
bool isRobotCategory(const boost::system::error_category& category) {
    const boost::system::error_category& robot = kairon::kairon_category();
    if (category == robot) {
        return true;
    }
    const char* name = category.name();
    const char* robotName = robot.name();
    return name != nullptr && robotName != nullptr && std::strcmp(name, robotName) == 0;
}

[[noreturn]] void throwRobotError(int value) {
    if (const kairon::KaironErrorRow* row = kairon::findKaironError(value)) {
        row->raise(row->exceptionText);
    }
    // Reached for a value without a row, and also if raise should return; this function must not
    // return.
    throw ConnectionFailException("connection failure");
}

[[noreturn]] void throwForeignError(const boost::system::error_code& error) {
    namespace errc = boost::system::errc;
    // These are portable conditions, so an operating-system code such as ECONNRESET matches as
    // well as the generic one.
    if (error == errc::connection_reset || error == errc::connection_aborted) {
        throw ConnectionLostException("connection lost");
    }
    if (error == errc::timed_out) {
        throw ConnectionTimeOutException("connection timeout");
    }
    const std::string message = error.category().message(error.value());
    std::wstring wide;
    std::string utf8;
    // Only the log line gets the text converted to UTF-8 by way of wide characters; the exception
    // carries the message as the category gave it.
    system::util::toWideString(message.data(), static_cast<int32_t>(message.size()), wide);
    system::util::toNarrowString(wide, utf8);
    static const system::util::Logger logger(LOG_SOURCE);
    logger.warn("Unknown error, value:%d, message: %s", error.value(), utf8.c_str());
    throw ConnectionFailException(message, connectionFailureOf(error));
}

} // namespace

void KaironErrorHandler::throwOnError(const boost::system::error_code& error) {
    if (error.value() == 0) {
        return;
    }
    if (isRobotCategory(error.category())) {
        throwRobotError(error.value());
    }
    throwForeignError(error);
}

boost::system::error_code KaironErrorHandler::timeOutError() {
    return kairon::kaironError(kairon::KaironErrorValue::connectionTimeOut);
}

} // namespace vemo::robot_platforms::detail
