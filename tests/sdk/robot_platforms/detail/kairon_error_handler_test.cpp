/*
 * Checks how KaironErrorHandler::throwOnError turns an error code into an exception, which depends
 * on the code's category as well as its value. Tables pair codes with the expected class name,
 * message or connection failure, and a helper catches what is thrown so that the rows can be
 * compared as text. Log captures show which codes are reported as unknown and which pass silently.
 */
#include "robot_platforms/detail/kairon_error_handler.h"

#include "robot_platforms/connection_failure.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/default_log_capture.h"

#include <boost/asio/error.hpp>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace vemo::robot_platforms::detail {
namespace {

// Captured log texts are filtered by this source, so messages from other code cannot disturb the
// expectations.
const char* const SOURCE = "vemo.robot_platforms.detail.KaironErrorHandler";

// A second category object named like the robot's, as a plug-in's own SDK copy has.
class ForeignKaironCategory : public boost::system::error_category {
public:
    // Boost tells categories without an id apart by address, so this object differs from
    // kairon_category() despite the equal name. The handler must therefore recognise the robot's
    // codes by name. The text "foreign" is expected nowhere, which shows that the messages do not
    // come from the category.
    const char* name() const noexcept override { return "kairon"; }
    std::string message(int) const override { return "foreign"; }
};

struct Thrown {
    std::string name;
    std::string message;
};

// Returns two empty strings when nothing is thrown, which matches no row and so fails the
// comparison. An exception outside ExceptionBase is not caught here and fails the test by itself.
Thrown thrownBy(const boost::system::error_code& error) {
    try {
        KaironErrorHandler::throwOnError(error);
    } catch (const vemo::system::detail::ExceptionBase& e) {
        return {e.name(), e.message()};
    }
    return {"", ""};
}

struct Mapping {
    int value;
    const char* name;
    const char* message;
};

// The last four rows are values without a class of their own, including a negative one and HTTP
// codes between the known ones. They share the class of value 8 but say "connection failure"
// instead of "connection fail", so the message tells them apart.
const Mapping ROBOT_MAPPINGS[] = {
    {1, "ConnectionTimeOutException", "connection timeout"},
    {2, "AlreadyConnectedException", "already connected"},
    {3, "ConnectionLostException", "connection lost"},
    {4, "UnauthorizedRequestException", "unauthorized request"},
    {5, "RequestTimeOutException", "request timeout"},
    {6, "PathFindFailException", "path find fail"},
    {7, "UnsupportedCommandException", "unsupported command"},
    {8, "ConnectionFailException", "connection fail"},
    {9, "ParseInvalidException", "parse invalid"},
    {10, "InvalidArgumentsException", "invalid arguments"},
    {11, "OutOfResourceException", "out of resource"},
    {12, "OperationFailException", "operation fail"},
    {400, "HttpBadRequestException", "bad request"},
    {401, "HttpUnauthorizedException", "unauthorized"},
    {403, "HttpForbiddenException", "forbidden"},
    {404, "HttpNotFoundException", "not found"},
    {500, "HttpInternalServerErrorException", "internal server error"},
    {504, "HttpGatewayTimeoutException", "gateway timeout"},
    {13, "ConnectionFailException", "connection failure"},
    {402, "ConnectionFailException", "connection failure"},
    {502, "ConnectionFailException", "connection failure"},
    {-1, "ConnectionFailException", "connection failure"},
};

TEST(KaironErrorHandler, value_zero_returns_in_any_category) {
    // Boost treats value 0 as success, whatever the category, so the value has to be checked
    // before the category is.
    EXPECT_NO_THROW(KaironErrorHandler::throwOnError(boost::system::error_code()));
    EXPECT_NO_THROW(KaironErrorHandler::throwOnError({0, kairon::kairon_category()}));
    EXPECT_NO_THROW(KaironErrorHandler::throwOnError({0, boost::system::generic_category()}));
}

TEST(KaironErrorHandler, robot_values_map_to_their_class_and_message_in_either_kairon_category) {
    // An error_code keeps a pointer to its category, so the object must outlive the codes made
    // from it.
    static const ForeignKaironCategory foreign;
    for (const boost::system::error_category* category :
         {&kairon::kairon_category(), static_cast<const boost::system::error_category*>(&foreign)}) {
        for (const Mapping& m : ROBOT_MAPPINGS) {
            const Thrown thrown = thrownBy({m.value, *category});
            EXPECT_EQ(m.name, thrown.name) << m.value;
            EXPECT_EQ(m.message, thrown.message) << m.value;
        }
    }
}

TEST(KaironErrorHandler, classes_are_catchable_by_type) {
    // The table compares the name an exception reports; this checks the C++ type, which is what a
    // caller's catch clause goes by.
    EXPECT_THROW(KaironErrorHandler::throwOnError({404, kairon::kairon_category()}), HttpNotFoundException);
    EXPECT_THROW(KaironErrorHandler::throwOnError({9, kairon::kairon_category()}), ParseInvalidException);
}

TEST(KaironErrorHandler, system_resets_aborts_and_time_outs_map_without_logging) {
    pilotdeck::test::DefaultLogCapture capture;
    // The values are errno numbers, and both the system and the generic category appear because
    // such a code can arrive in either.
    const struct {
        boost::system::error_code error;
        const char* name;
    } cases[] = {
        {{ECONNRESET, boost::system::system_category()}, "ConnectionLostException"},
        {{ECONNABORTED, boost::system::generic_category()}, "ConnectionLostException"},
        {{ETIMEDOUT, boost::system::system_category()}, "ConnectionTimeOutException"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.name, thrownBy(c.error).name) << c.error.message();
    }
    EXPECT_TRUE(capture.textsFrom(SOURCE).empty());
}

TEST(KaironErrorHandler, other_foreign_codes_log_a_warning_and_carry_their_message) {
    pilotdeck::test::DefaultLogCapture capture;
    // ENOENT is 2, which in the robot's category would mean "already connected". In the system
    // category it has no mapping, so it ends as a general connection failure with the system's own
    // text.
    const boost::system::error_code error(ENOENT, boost::system::system_category());
    const Thrown thrown = thrownBy(error);
    EXPECT_EQ("ConnectionFailException", thrown.name);
    EXPECT_EQ(error.message(), thrown.message);
    // Comparing the whole list also proves that the warning is logged exactly once. The expected
    // text is built from error.message() because its wording depends on the platform.
    EXPECT_EQ(std::vector<std::string>{"Unknown error, value:2, message: " + error.message()},
              capture.textsFrom(SOURCE));
}

// What the program tells the operator rests on this: the failure travels with the exception.
TEST(KaironErrorHandler, connection_errors_carry_what_went_wrong_with_the_connection) {
    pilotdeck::test::DefaultLogCapture capture;
    using F = ConnectionFailure;
    // The failure is separate from the class: a system time-out and the robot's requestTimeOut
    // throw different classes, yet both mean noAnswer. Values repeat between categories, so both
    // parts of a code count: Asio's eof has the same number as ENOENT, but one is closedByPeer and
    // the other unknown.
    const struct {
        boost::system::error_code error;
        ConnectionFailure failure;
    } cases[] = {
        {{ECONNREFUSED, boost::system::system_category()}, F::nothingListening},
        {boost::asio::error::eof, F::closedByPeer},
        {{ECONNRESET, boost::system::system_category()}, F::closedByPeer},
        {{EPIPE, boost::system::system_category()}, F::closedByPeer},
        {{ETIMEDOUT, boost::system::system_category()}, F::noAnswer},
        {kairon::kaironError(kairon::KaironErrorValue::requestTimeOut), F::noAnswer},
        {{ENETUNREACH, boost::system::system_category()}, F::unreachable},
        {{EHOSTUNREACH, boost::system::system_category()}, F::unreachable},
        {{EADDRNOTAVAIL, boost::system::system_category()}, F::unreachable},
        {boost::asio::error::host_not_found, F::unreachable},
        {{ENOENT, boost::system::system_category()}, F::unknown},
        {kairon::kaironError(kairon::KaironErrorValue::connectionFail), F::unknown},
        {kairon::kaironError(kairon::KaironErrorValue::unsupportedCommand), F::unknown},
    };
    for (const auto& c : cases) {
        try {
            KaironErrorHandler::throwOnError(c.error);
            // Without this line a code that throws nothing would pass, since the comparison sits
            // in the catch block. ADD_FAILURE does not stop the test, so the remaining rows still
            // run.
            ADD_FAILURE() << "nothing thrown for " << c.error.message();
        } catch (const vemo::system::detail::ExceptionBase& e) {
            // The exception is caught by reference, as a copy of the base would lose its derived
            // part. The casts make a mismatch print as two numbers.
            EXPECT_EQ(static_cast<int>(c.failure), static_cast<int>(connectionFailureOf(e)))
                << c.error.message() << " as " << e.name();
        }
    }
}

} // namespace
} // namespace vemo::robot_platforms::detail
