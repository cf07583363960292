// What a box shows of a failure: a sentence in the operator's language for each
// robot SDK exception class and for our own thrown sentences, and the failure's
// own message, untranslated and without its throw site, as the details.
#include "host_api/commands/robot_answer_wait.h"

#include "robot_platforms/sdk_exceptions.h"
#include "host_api/widgets/shown_text.h"
#include "support/app/map_translator.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace vemo::robot_platforms;

// Throws the exception for real and returns what a box would show of it. Going through VEMO_THROW
// matters, since the tests check that nothing the macro adds about the throw site reaches the
// details.
template <class Exception>
FailureText thrownAt(const std::string& message)
{
    try {
        VEMO_THROW(Exception, message);
    } catch (const std::exception& error) {
        return failureText(error);
    }
    // Reached only if nothing was thrown. The empty text then fails the comparison with the
    // expected sentence.
    return {};
}

TEST(FailureText, every_sdk_class_has_its_own_sentence_and_the_message_is_the_details)
{
    // One row per exception class: a name for the failure message, the thrownAt instance that
    // throws that class, and the sentence expected for it.
    struct Case {
        const char* name;
        std::function<FailureText(const std::string&)> shown;
        const char* sentence;
    };
    // A new SDK exception class needs a row here with a sentence of its own. The last row is the
    // contrast: the base class is no robot failure and gets the general sentence.
    const Case cases[] = {
        {"ConnectionTimeOut", thrownAt<ConnectionTimeOutException>, "The connection to the robot timed out."},
        {"AlreadyConnected", thrownAt<AlreadyConnectedException>, "The robot is already connected."},
        {"ConnectionLost", thrownAt<ConnectionLostException>, "The connection to the robot was lost."},
        {"UnauthorizedRequest", thrownAt<UnauthorizedRequestException>, "The robot did not authorise the request."},
        {"RequestTimeOut", thrownAt<RequestTimeOutException>, "The robot did not answer the request in time."},
        {"PathFindFail", thrownAt<PathFindFailException>, "The robot found no path."},
        {"UnsupportedCommand", thrownAt<UnsupportedCommandException>, "The robot does not support this command."},
        {"ConnectionFail", thrownAt<ConnectionFailException>, "Could not connect to the robot."},
        {"ParseInvalid", thrownAt<ParseInvalidException>, "The robot's answer could not be read."},
        {"InvalidArguments", thrownAt<InvalidArgumentsException>, "The robot rejected the values of the request."},
        {"OutOfResource", thrownAt<OutOfResourceException>, "The robot has run out of resources."},
        {"OperationFail", thrownAt<OperationFailException>, "The robot could not carry out the operation."},
        {"HttpBadRequest", thrownAt<HttpBadRequestException>, "The robot rejected the request as malformed."},
        {"HttpUnauthorized", thrownAt<HttpUnauthorizedException>, "The robot asks for a login first."},
        {"HttpForbidden", thrownAt<HttpForbiddenException>, "The robot forbids this request."},
        {"HttpNotFound", thrownAt<HttpNotFoundException>, "The robot does not have what was asked for."},
        {"HttpInternalServerError", thrownAt<HttpInternalServerErrorException>,
         "The robot failed with an internal error."},
        {"HttpGatewayTimeout", thrownAt<HttpGatewayTimeoutException>, "The robot's gateway did not answer in time."},
        // Not a robot SDK class: the general sentence.
        {"ExceptionBase", thrownAt<system::detail::ExceptionBase>, "The operation failed."},
    };
    std::set<std::string> sentences;
    for (const Case& c : cases) {
        // Every row throws the same message, so a sentence can differ only through the class. That
        // message must come back unchanged as the details.
        const FailureText shown = c.shown("NvcmFileHeaderWrongSignature");
        EXPECT_EQ(shown.sentence.toStdString(), c.sentence) << c.name;
        // The throw site and the class name stay out of the box.
        EXPECT_EQ(shown.details.toStdString(), "NvcmFileHeaderWrongSignature") << c.name;
        sentences.insert(shown.sentence.toStdString());
    }
    // With 18 SDK classes and the general case, 19 different sentences are expected. A sentence
    // used twice would leave the set smaller than the table.
    EXPECT_EQ(sentences.size(), std::size(cases));
}

TEST(FailureText, our_own_sentence_is_kept_and_any_other_failure_gets_the_general_one)
{
    // A TranslatedError brings its own sentence and details, and both pass through as they are
    // instead of being replaced by the general sentence.
    const FailureText own = failureText(TranslatedError("The robot refused the change.", "usage 4, id 8"));
    EXPECT_EQ(own.sentence.toStdString(), "The robot refused the change.");
    EXPECT_EQ(own.details.toStdString(), "usage 4, id 8");
    // The timeout error also keeps its own sentence, which has no full stop, and has no further
    // message, so its details are empty.
    EXPECT_EQ(failureText(RobotAnswerTimeout()).sentence.toStdString(), "The robot did not answer in time");
    EXPECT_TRUE(failureText(RobotAnswerTimeout()).details.isEmpty());

    // An exception from outside the SDK gets the general sentence. Its own message is not lost but
    // moves to the details.
    const FailureText foreign = failureText(std::runtime_error("std::future_error: Broken promise"));
    EXPECT_EQ(foreign.sentence.toStdString(), "The operation failed.");
    EXPECT_EQ(foreign.details.toStdString(), "std::future_error: Broken promise");
    // A runaway message is cut to what a box shows.
    EXPECT_EQ(failureText(OperationFailException(std::string(5000, 'x'))).details.size(), maxShownTextLength);
}

TEST(FailureText, the_sentence_is_translated_and_the_details_never)
{
    // The translator also knows the text of the details. Without that second entry the test would
    // pass even if the details were sent through translation, because an unknown text comes back
    // unchanged.
    const MapTranslator chinese({{"The robot found no path.", QString::fromUtf8("机器人未找到路径。")},
                                 {"no route to (3, 4)", QString::fromUtf8("不该翻译")}});
    const FailureText shown = thrownAt<PathFindFailException>("no route to (3, 4)");
    EXPECT_EQ(shown.sentence.toStdString(), "机器人未找到路径。");
    EXPECT_EQ(shown.details.toStdString(), "no route to (3, 4)");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
