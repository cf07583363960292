/*
 * Turns a failure kind into a message by picking an untranslated template, translating it and then
 * filling in the address, which connectAddressText can format.
 */
#include "robots/connect_failure_text.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {
namespace {

// Whole sentences, so that each is translated as one.
const char* sentenceOf(robot_platforms::ConnectionFailure failure)
{
    using robot_platforms::ConnectionFailure;
    // With no default label, a compiler's switch warning can point out an enumerator added later.
    // The kind unknown, like a value outside the list, ends at the general sentence below.
    switch (failure) {
    case ConnectionFailure::nothingListening:
        return QT_TRANSLATE_NOOP("ConnectFailure",
                                 "Could not connect to %1\nNothing is listening at this address and port.");
    case ConnectionFailure::closedByPeer:
        return QT_TRANSLATE_NOOP("ConnectFailure", "Could not connect to %1\nThe other side closed the connection.");
    case ConnectionFailure::noAnswer:
        return QT_TRANSLATE_NOOP("ConnectFailure", "Could not connect to %1\nNo answer came in time.");
    case ConnectionFailure::unreachable:
        return QT_TRANSLATE_NOOP("ConnectFailure", "Could not connect to %1\nThe address cannot be reached.");
    case ConnectionFailure::otherProtocol:
        return QT_TRANSLATE_NOOP("ConnectFailure",
                                 "Could not connect to %1\nSomething answers at this address and port, but not as a robot.");
    case ConnectionFailure::unknown:
        break;
    }
    return QT_TRANSLATE_NOOP("ConnectFailure", "Could not connect to %1\nThe connection could not be set up.");
}

} // namespace

QString connectAddressText(const std::string& ip, int port)
{
    const QString address = QString::fromStdString(ip);
    // A colon marks an IPv6 address; without brackets "::1" and its port would run together as
    // "::1:1445".
    const QString host = address.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(address) : address;
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

QString connectFailureText(const QString& where, robot_platforms::ConnectionFailure failure)
{
    // The template is the lookup key, so it is translated with %1 still in it. The context must
    // match the one in the QT_TRANSLATE_NOOP marks, or the translation is not found.
    return QCoreApplication::translate("ConnectFailure", sentenceOf(failure)).arg(where);
}

} // namespace vemo::kairon::pilot_deck
