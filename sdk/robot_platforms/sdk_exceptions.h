// The exceptions by which the robot SDK reports a failed robot operation, one
// class per robot error value or HTTP status. Thrown by value on the calling
// thread; copies may be captured into futures and rethrown elsewhere.
#pragma once

#include "robot_platforms/connection_failure.h"
#include "system/detail/exception_base.h"

#include <string>

// Each class adds nothing to the base but its own name.
#define VEMO_SDK_EXCEPTION(Name)                                                 \
    class Name : public vemo::system::detail::ExceptionBase {                    \
    public:                                                                      \
        explicit Name(const std::string& message) : ExceptionBase(message) {}    \
        std::string name() const override;                                       \
    };

namespace vemo::robot_platforms {

VEMO_SDK_EXCEPTION(ConnectionTimeOutException)
VEMO_SDK_EXCEPTION(AlreadyConnectedException)
VEMO_SDK_EXCEPTION(ConnectionLostException)
VEMO_SDK_EXCEPTION(UnauthorizedRequestException)
VEMO_SDK_EXCEPTION(RequestTimeOutException)
VEMO_SDK_EXCEPTION(PathFindFailException)
VEMO_SDK_EXCEPTION(UnsupportedCommandException)
// Carries what the socket said, when it said it.
class ConnectionFailException : public vemo::system::detail::ExceptionBase {
public:
    explicit ConnectionFailException(const std::string& message,
                                     ConnectionFailure failure = ConnectionFailure::unknown)
        : ExceptionBase(message), failure_(failure) {}
    std::string name() const override;
    ConnectionFailure failure() const { return failure_; }

private:
    ConnectionFailure failure_;
};
VEMO_SDK_EXCEPTION(ParseInvalidException)
VEMO_SDK_EXCEPTION(InvalidArgumentsException)
VEMO_SDK_EXCEPTION(OutOfResourceException)
VEMO_SDK_EXCEPTION(OperationFailException)
VEMO_SDK_EXCEPTION(HttpBadRequestException)
VEMO_SDK_EXCEPTION(HttpUnauthorizedException)
VEMO_SDK_EXCEPTION(HttpForbiddenException)
VEMO_SDK_EXCEPTION(HttpNotFoundException)
VEMO_SDK_EXCEPTION(HttpInternalServerErrorException)
VEMO_SDK_EXCEPTION(HttpGatewayTimeoutException)

} // namespace vemo::robot_platforms

#undef VEMO_SDK_EXCEPTION
