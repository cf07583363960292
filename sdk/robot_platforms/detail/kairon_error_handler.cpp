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

using Raise = void (*)(const char* message);

template <typename Exception>
[[noreturn]] void raise(const char* message) {
    throw Exception(message);
}

struct RobotError {
    int value;
    Raise raise;
    const char* message;
};

const RobotError ROBOT_ERRORS[] = {
    {1, &raise<ConnectionTimeOutException>, "connection timeout"},
    {2, &raise<AlreadyConnectedException>, "already connected"},
    {3, &raise<ConnectionLostException>, "connection lost"},
    {4, &raise<UnauthorizedRequestException>, "unauthorized request"},
    {5, &raise<RequestTimeOutException>, "request timeout"},
    {6, &raise<PathFindFailException>, "path find fail"},
    {7, &raise<UnsupportedCommandException>, "unsupported command"},
    {8, &raise<ConnectionFailException>, "connection fail"},
    {9, &raise<ParseInvalidException>, "parse invalid"},
    {10, &raise<InvalidArgumentsException>, "invalid arguments"},
    {11, &raise<OutOfResourceException>, "out of resource"},
    {12, &raise<OperationFailException>, "operation fail"},
    {400, &raise<HttpBadRequestException>, "bad request"},
    {401, &raise<HttpUnauthorizedException>, "unauthorized"},
    {403, &raise<HttpForbiddenException>, "forbidden"},
    {404, &raise<HttpNotFoundException>, "not found"},
    {500, &raise<HttpInternalServerErrorException>, "internal server error"},
    {504, &raise<HttpGatewayTimeoutException>, "gateway timeout"},
};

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
    for (const RobotError& error : ROBOT_ERRORS) {
        if (error.value == value) {
            error.raise(error.message);
        }
    }
    throw ConnectionFailException("connection failure");
}

[[noreturn]] void throwForeignError(const boost::system::error_code& error) {
    namespace errc = boost::system::errc;
    if (error == errc::connection_reset || error == errc::connection_aborted) {
        throw ConnectionLostException("connection lost");
    }
    if (error == errc::timed_out) {
        throw ConnectionTimeOutException("connection timeout");
    }
    const std::string message = error.category().message(error.value());
    std::wstring wide;
    std::string utf8;
    system::util::toWideString(message.data(), static_cast<int32_t>(message.size()), wide);
    system::util::toNarrowString(wide, utf8);
    static const system::util::Logger logger(LOG_SOURCE);
    logger.warn("Unknown error, value:%d, message: %s", error.value(), utf8.c_str());
    throw ConnectionFailException(message);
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
    return boost::system::error_code(1, kairon::kairon_category());
}

} // namespace vemo::robot_platforms::detail
