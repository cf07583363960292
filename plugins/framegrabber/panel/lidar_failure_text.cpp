/*
 * Builds the sentences shown when a lidar cannot be connected or its link is lost. connectTarget
 * first makes the text that names the lidar, and the caller hands that same text to
 * connectFailureText and failureDetails, so a box's sentence and its details agree.
 * connectFailureText gets its second line from reason, which chooses by failure kind and link
 * type, while lostLinkText has its own wording because there the link had already worked. The
 * functions keep no state and read nothing but their arguments.
 */
#include "framegrabber/panel/lidar_failure_text.h"

#include "framegrabber/lidar/i_lidar.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {

namespace {

// The link type changes the wording just for badAddress, noSuchDevice and cannotOpen; the other
// kinds read the same for every link. Each literal stands inside its own translate call, since the
// translation tools collect texts from literals and would miss one put together at run time.
QString reason(int linkType, const QString& target, const LidarLinkFailure& failure)
{
    const bool usb = linkType == ILidar::linkUsb;
    switch (failure.kind) {
    case LidarLinkFailure::nothingListens:
        return QCoreApplication::translate("LidarLinkFailure", "Nothing listens at %1.").arg(target);
    case LidarLinkFailure::peerClosed:
        return QCoreApplication::translate("LidarLinkFailure", "%1 closed the connection.").arg(target);
    case LidarLinkFailure::noAnswer:
        return QCoreApplication::translate("LidarLinkFailure", "No lidar at %1 answered in time.").arg(target);
    case LidarLinkFailure::unreachable:
        return QCoreApplication::translate("LidarLinkFailure", "The address %1 cannot be reached.").arg(target);
    case LidarLinkFailure::otherProtocol:
        return QCoreApplication::translate("LidarLinkFailure", "Something at %1 answers, but not as a lidar.")
            .arg(target);
    case LidarLinkFailure::badAddress:
        // For example, "USB:3" typed for a USB lidar has no device address, so the text becomes
        // "USB:3 is not a USB address of the form USB:bus,address.". Every other link type gets
        // the IPv4 wording.
        return usb ? QCoreApplication::translate("LidarLinkFailure",
                                                 "%1 is not a USB address of the form USB:bus,address.")
                         .arg(target)
                   : QCoreApplication::translate("LidarLinkFailure",
                                                 "%1 is not an IPv4 address with a port from 1 to 65535.")
                         .arg(target);
    case LidarLinkFailure::noSuchDevice:
        // Whatever is not USB is worded as a serial port here and in cannotOpen, so a network link
        // must not be reported with these two kinds.
        return usb ? QCoreApplication::translate("LidarLinkFailure", "There is no USB lidar at %1.").arg(target)
                   : QCoreApplication::translate("LidarLinkFailure", "There is no serial port %1.").arg(target);
    case LidarLinkFailure::cannotOpen:
        return usb ? QCoreApplication::translate("LidarLinkFailure", "The USB lidar at %1 cannot be opened.")
                         .arg(target)
                   : QCoreApplication::translate("LidarLinkFailure", "The serial port %1 cannot be opened.")
                         .arg(target);
    case LidarLinkFailure::notAllowed:
        return QCoreApplication::translate("LidarLinkFailure", "This user may not open the serial port %1.")
            .arg(target);
    case LidarLinkFailure::inUse:
        return QCoreApplication::translate("LidarLinkFailure", "The serial port %1 is in use by another program.")
            .arg(target);
    case LidarLinkFailure::none:
    case LidarLinkFailure::failed:
        break;
    }
    // Reached by none and failed, and by a kind without a case above, so the operator always gets
    // a second line.
    return QCoreApplication::translate("LidarLinkFailure", "The connection to %1 failed.").arg(target);
}

} // namespace

QString connectTarget(int linkType, const QString& address, int port)
{
    // A serial or USB address already names the whole device, so the port passed along with it is
    // ignored.
    if (linkType == ILidar::linkSerial || linkType == ILidar::linkUsb) return address;
    return address + QLatin1Char(':') + QString::number(port);
}

QString connectFailureText(const QString& sentence, int linkType, const QString& target,
                           const LidarLinkFailure& failure)
{
    // The first sentence comes already translated from the caller; only the reason is translated
    // here.
    return sentence + QLatin1Char('\n') + reason(linkType, target, failure);
}

QString lostLinkText(const QString& lidarName, const LidarLinkFailure& failure)
{
    switch (failure.kind) {
    case LidarLinkFailure::peerClosed:
        return QCoreApplication::translate("LidarLinkFailure",
                                           "The connection to lidar %1 was lost: the lidar closed it.")
            .arg(lidarName);
    case LidarLinkFailure::noAnswer:
        return QCoreApplication::translate("LidarLinkFailure",
                                           "The connection to lidar %1 was lost: the lidar stopped answering.")
            .arg(lidarName);
    case LidarLinkFailure::unreachable:
        return QCoreApplication::translate("LidarLinkFailure",
                                           "The connection to lidar %1 was lost: its address cannot be reached.")
            .arg(lidarName);
    // Kinds that belong to opening a link, such as notAllowed or badAddress, end here with the
    // plain sentence and no cause.
    default:
        return QCoreApplication::translate("LidarLinkFailure", "The connection to lidar %1 was lost.").arg(lidarName);
    }
}

QString failureDetails(const QString& target, const LidarLinkFailure& failure)
{
    if (failure.details.isEmpty()) return {};
    return target + QStringLiteral(": ") + failure.details;
}

} // namespace vemo::kairon::pilot_deck
