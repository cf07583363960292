/*
 * Gives each SDK exception class its name() override, which returns the class's own identifier as
 * text through the preprocessor's # operator. Renaming a class therefore changes what name()
 * reports. A class added to the header needs an entry here too, because a virtual function
 * declared but not defined fails at link time.
 */
#include "robot_platforms/sdk_exceptions.h"

// Out of line so that every class has one home for its vtable.
#define VEMO_SDK_EXCEPTION_NAME(Name) \
    std::string Name::name() const { return #Name; }

namespace vemo::robot_platforms {

VEMO_SDK_EXCEPTION_NAME(ConnectionTimeOutException)
VEMO_SDK_EXCEPTION_NAME(AlreadyConnectedException)
VEMO_SDK_EXCEPTION_NAME(ConnectionLostException)
VEMO_SDK_EXCEPTION_NAME(UnauthorizedRequestException)
VEMO_SDK_EXCEPTION_NAME(RequestTimeOutException)
VEMO_SDK_EXCEPTION_NAME(PathFindFailException)
VEMO_SDK_EXCEPTION_NAME(UnsupportedCommandException)
VEMO_SDK_EXCEPTION_NAME(ConnectionFailException)
VEMO_SDK_EXCEPTION_NAME(ParseInvalidException)
VEMO_SDK_EXCEPTION_NAME(InvalidArgumentsException)
VEMO_SDK_EXCEPTION_NAME(OutOfResourceException)
VEMO_SDK_EXCEPTION_NAME(OperationFailException)
VEMO_SDK_EXCEPTION_NAME(HttpBadRequestException)
VEMO_SDK_EXCEPTION_NAME(HttpUnauthorizedException)
VEMO_SDK_EXCEPTION_NAME(HttpForbiddenException)
VEMO_SDK_EXCEPTION_NAME(HttpNotFoundException)
VEMO_SDK_EXCEPTION_NAME(HttpInternalServerErrorException)
VEMO_SDK_EXCEPTION_NAME(HttpGatewayTimeoutException)

} // namespace vemo::robot_platforms
