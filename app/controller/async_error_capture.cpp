/*
 * Copies the exception in flight without losing its class. boost::copy_exception stores the static
 * type it is given, so the code rethrows the exception and tries one listed SDK class after
 * another until a handler matches and copies it there. An error code is first thrown by the error
 * mapping and then takes the same path.
 */
#include "controller/async_error_capture.h"

#include "robot_platforms/detail/kairon_error_handler.h"
#include "robot_platforms/sdk_exceptions.h"

#include <exception>
#include <stdexcept>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

template <typename... Exceptions>
struct ExceptionList {};

// Every class the error mapping may throw.
using SdkExceptions =
    ExceptionList<ConnectionTimeOutException, AlreadyConnectedException, ConnectionLostException,
                  UnauthorizedRequestException, RequestTimeOutException, PathFindFailException,
                  UnsupportedCommandException, ConnectionFailException, ParseInvalidException,
                  InvalidArgumentsException, OutOfResourceException, OperationFailException, HttpBadRequestException,
                  HttpUnauthorizedException, HttpForbiddenException, HttpNotFoundException,
                  HttpInternalServerErrorException, HttpGatewayTimeoutException>;

boost::exception_ptr copyOther()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return boost::copy_exception(std::runtime_error(e.what()));
    } catch (...) {
        return boost::current_exception();
    }
}

// The bare throw rethrows the same exception at each depth, because every recursion runs inside
// the catch (...) of the one before. The first match wins, so a class listed ahead of one derived
// from it would cut the derived one down to itself.
template <typename First, typename... Rest>
boost::exception_ptr copyCurrent(ExceptionList<First, Rest...>)
{
    try {
        throw;
    } catch (const First& e) {
        return boost::copy_exception(e);
    } catch (...) {
        if constexpr (sizeof...(Rest) > 0)
            return copyCurrent(ExceptionList<Rest...>{});
        else
            return copyOther();
    }
}

} // namespace

boost::exception_ptr captureCurrentException()
{
    return copyCurrent(SdkExceptions{});
}

boost::exception_ptr exceptionOfError(const boost::system::error_code& error)
{
    try {
        robot_platforms::detail::KaironErrorHandler::throwOnError(error);
        return {};
    } catch (...) {
        return captureCurrentException();
    }
}

} // namespace vemo::robot_platforms::kairon::ctrl
