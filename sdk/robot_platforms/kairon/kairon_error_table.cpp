/*
 * Holds the constant table of robot errors and two linear searches over it, one by number and one
 * by reply word. Each row also carries a function that throws its SDK exception, so a caller that
 * has found a row can raise it without a switch over the values. Both searches return pointers
 * into the table, which has static storage, so nobody frees them.
 */
#include "robot_platforms/kairon/kairon_error_table.h"

#include "robot_platforms/sdk_exceptions.h"

namespace vemo::robot_platforms::kairon {
namespace {

// One instantiation for each exception type gives the rows function pointers of one common
// signature. The text comes from the caller; the row's exceptionText is not added here.
template <typename Exception>
[[noreturn]] void raise(const std::string& text)
{
    throw Exception(text);
}

using V = KaironErrorValue;

// Values and words have to stay unique, because both searches stop at the first match.
const KaironErrorRow rows[] = {
    {V::connectionTimeOut, nullptr, "Request timeout", &raise<ConnectionTimeOutException>, "connection timeout"},
    {V::alreadyConnected, nullptr, "Already connected", &raise<AlreadyConnectedException>, "already connected"},
    {V::connectionLost, nullptr, "Connection Lost", &raise<ConnectionLostException>, "connection lost"},
    {V::unauthorizedRequest, "unauthorized", "Unauthorized Request", &raise<UnauthorizedRequestException>,
     "unauthorized request"},
    {V::requestTimeOut, nullptr, "Request Timeout", &raise<RequestTimeOutException>, "request timeout"},
    {V::pathFindFail, "path_find_fail", "Path Find Fail", &raise<PathFindFailException>, "path find fail"},
    {V::unsupportedCommand, "unsupported_command", "Unsupported Command", &raise<UnsupportedCommandException>,
     "unsupported command"},
    {V::connectionFail, nullptr, nullptr, &raise<ConnectionFailException>, "connection fail"},
    {V::parseInvalid, nullptr, nullptr, &raise<ParseInvalidException>, "parse invalid"},
    {V::invalidArguments, "invalid_arguments", nullptr, &raise<InvalidArgumentsException>, "invalid arguments"},
    {V::outOfResource, "out_of_resource", nullptr, &raise<OutOfResourceException>, "out of resource"},
    {V::operationFail, "operation_fail", nullptr, &raise<OperationFailException>, "operation fail"},
    {V::httpBadRequest, nullptr, nullptr, &raise<HttpBadRequestException>, "bad request"},
    {V::httpUnauthorized, nullptr, nullptr, &raise<HttpUnauthorizedException>, "unauthorized"},
    {V::httpForbidden, nullptr, nullptr, &raise<HttpForbiddenException>, "forbidden"},
    {V::httpNotFound, nullptr, nullptr, &raise<HttpNotFoundException>, "not found"},
    {V::httpInternalServerError, nullptr, nullptr, &raise<HttpInternalServerErrorException>,
     "internal server error"},
    {V::httpGatewayTimeout, nullptr, nullptr, &raise<HttpGatewayTimeoutException>, "gateway timeout"},
};

} // namespace

const KaironErrorRow* findKaironError(int value)
{
    for (const KaironErrorRow& row : rows) {
        if (static_cast<int>(row.value) == value)
            return &row;
    }
    return nullptr;
}

const KaironErrorRow* findKaironErrorWord(const std::string& word)
{
    for (const KaironErrorRow& row : rows) {
        // The null test must come first, since a std::string cannot be compared with a null
        // pointer. The match is exact: "unauthorized" gives value 4, not 401, whose row has no
        // word.
        if (row.wireWord != nullptr && word == row.wireWord)
            return &row;
    }
    return nullptr;
}

} // namespace vemo::robot_platforms::kairon
