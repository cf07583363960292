#include "robots/connect_failure_text.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {

QString connectAddressText(const std::string& ip, int port)
{
    const QString address = QString::fromStdString(ip);
    const QString host = address.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(address) : address;
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

QString connectFailureReason(robot_platforms::ConnectionFailure failure)
{
    using robot_platforms::ConnectionFailure;
    switch (failure) {
    case ConnectionFailure::nothingListening:
        return QCoreApplication::translate("ConnectFailure", "Nothing is listening at this address and port.");
    case ConnectionFailure::closedByPeer:
        return QCoreApplication::translate("ConnectFailure", "The other side closed the connection.");
    case ConnectionFailure::noAnswer:
        return QCoreApplication::translate("ConnectFailure", "No answer came in time.");
    case ConnectionFailure::unreachable:
        return QCoreApplication::translate("ConnectFailure", "The address cannot be reached.");
    case ConnectionFailure::unknown:
        break;
    }
    return QCoreApplication::translate("ConnectFailure", "The connection could not be set up.");
}

} // namespace vemo::kairon::pilot_deck
