/*
 * Sorts a failure by its dynamic type into one of three kinds and pairs a sentence with the raw
 * message. A TranslatedError brings its own sentence, an SDK exception is looked up by name in a
 * table, and the rest get the general sentence. Table sentences are kept as English keys and
 * translated at the call, so the language in force at that moment counts.
 */
#include "host_api/commands/failure_text.h"

#include "host_api/widgets/shown_text.h"
#include "system/detail/exception_base.h"

#include <QCoreApplication>

#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

struct ClassSentence {
    const char* name;
    const char* sentence;
};

// The robot SDK's exception classes by the name each returns.
constexpr ClassSentence sdkSentences[] = {
    {"ConnectionTimeOutException", QT_TRANSLATE_NOOP("QObject", "The connection to the robot timed out.")},
    {"AlreadyConnectedException", QT_TRANSLATE_NOOP("QObject", "The robot is already connected.")},
    {"ConnectionLostException", QT_TRANSLATE_NOOP("QObject", "The connection to the robot was lost.")},
    {"UnauthorizedRequestException", QT_TRANSLATE_NOOP("QObject", "The robot did not authorise the request.")},
    {"RequestTimeOutException", QT_TRANSLATE_NOOP("QObject", "The robot did not answer the request in time.")},
    {"PathFindFailException", QT_TRANSLATE_NOOP("QObject", "The robot found no path.")},
    {"UnsupportedCommandException", QT_TRANSLATE_NOOP("QObject", "The robot does not support this command.")},
    {"ConnectionFailException", QT_TRANSLATE_NOOP("QObject", "Could not connect to the robot.")},
    {"ParseInvalidException", QT_TRANSLATE_NOOP("QObject", "The robot's answer could not be read.")},
    {"InvalidArgumentsException", QT_TRANSLATE_NOOP("QObject", "The robot rejected the values of the request.")},
    {"OutOfResourceException", QT_TRANSLATE_NOOP("QObject", "The robot has run out of resources.")},
    {"OperationFailException", QT_TRANSLATE_NOOP("QObject", "The robot could not carry out the operation.")},
    {"HttpBadRequestException", QT_TRANSLATE_NOOP("QObject", "The robot rejected the request as malformed.")},
    {"HttpUnauthorizedException", QT_TRANSLATE_NOOP("QObject", "The robot asks for a login first.")},
    {"HttpForbiddenException", QT_TRANSLATE_NOOP("QObject", "The robot forbids this request.")},
    {"HttpNotFoundException", QT_TRANSLATE_NOOP("QObject", "The robot does not have what was asked for.")},
    {"HttpInternalServerErrorException", QT_TRANSLATE_NOOP("QObject", "The robot failed with an internal error.")},
    {"HttpGatewayTimeoutException", QT_TRANSLATE_NOOP("QObject", "The robot's gateway did not answer in time.")},
};

const char* const generalSentence = QT_TRANSLATE_NOOP("QObject", "The operation failed.");

// The context must stay "QObject", the one the QT_TRANSLATE_NOOP entries are marked with; under
// another, Qt finds no translation and returns the English key.
QString translated(const char* sentence)
{
    return QCoreApplication::translate("QObject", sentence);
}

// An exact, case-sensitive match, never null: "PathFindFailException" gives "The robot found no
// path.", and a name without a row gives the general sentence.
const char* sentenceOfClass(const std::string& name)
{
    for (const ClassSentence& known : sdkSentences)
        if (name == known.name) return known.sentence;
    return generalSentence;
}

} // namespace

// what() holds the sentence as UTF-8, and failureText reads it back as UTF-8, so text in any
// script survives the round trip.
TranslatedError::TranslatedError(const QString& sentence, std::string details)
    : std::runtime_error(sentence.toStdString()), details_(std::move(details))
{
}

FailureText failureText(const std::exception& error)
{
    // A pointer cast gives null on a mismatch instead of throwing, so a failure of another kind
    // simply falls through to the next test.
    if (const auto* own = dynamic_cast<const TranslatedError*>(&error))
        return {shownText(QString::fromStdString(own->what())), shownText(QString::fromStdString(own->details()))};
    // The name only picks the sentence; a class without a row still shows its own message in the
    // details.
    if (const auto* system = dynamic_cast<const system::detail::ExceptionBase*>(&error))
        return {translated(sentenceOfClass(system->name())), shownText(QString::fromStdString(system->message()))};
    return {translated(generalSentence), shownText(QString::fromStdString(error.what()))};
}

} // namespace vemo::kairon::pilot_deck
