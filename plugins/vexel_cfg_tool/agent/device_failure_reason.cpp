/*
 * Turns a failed transfer into one sentence for the operator, chosen by its libcurl code or HTTP
 * status, with the device's address filled in. A caller first uses answerLost() to learn whether
 * the device may have acted on the request, then picks the plain reason or one of the sentences
 * about a missing answer. The functions keep no state, and their texts are looked up in the agent
 * class's translation context.
 */
#include "vexel_cfg_tool/agent/device_failure_reason.h"

#include <QCoreApplication>

#include <curl/curl.h>

namespace vemo::kairon::pilot_deck {
namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP marks. If they differ, the lookup finds
// nothing and the English text is shown.
QString translated(const char* text)
{
    return QCoreApplication::translate("vemo::kairon::pilot_deck::VexelCfgDeviceAgent", text);
}

// Returns the untranslated text with its %1 still open; the caller translates first and then
// inserts the address, so the catalogue key stays constant.
const char* reasonOf(int curlCode)
{
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_COULDNT_CONNECT:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgDeviceAgent", "Nothing is listening at %1.");
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgDeviceAgent",
                                 "The device at %1 closed the connection.");
    case CURLE_OPERATION_TIMEDOUT:  // connecting, before anything was sent
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgDeviceAgent", "The address %1 cannot be reached.");
    // Codes without a case of their own end here, a failed TLS handshake for example.
    default:
        return QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgDeviceAgent",
                                 "The transfer to the device at %1 failed.");
    }
}

} // namespace

bool answerLost(int curlCode, bool requestSent)
{
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        // These codes can occur before or after the request went out, so the flag decides: a
        // time-out while connecting gives false, one while waiting for the answer gives true. A
        // send error is not listed, because the request did not go out whole.
        return requestSent;
    default:
        return false;
    }
}

QString deviceFailureReason(const std::string& host, int curlCode, long status)
{
    const QString address = QString::fromStdString(host);
    // The status counts only when the transfer itself worked, so code 0 with 404 reads "answered
    // with HTTP status 404". For other codes it is ignored.
    if (curlCode == CURLE_OK)
        return translated(QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgDeviceAgent",
                                            "The device at %1 answered with HTTP status %2."))
            .arg(address)
            .arg(status);
    return translated(reasonOf(curlCode)).arg(address);
}

QString deviceTimeoutSentence(const std::string& host, bool change)
{
    // The mark macro leaves a plain literal, so either text can be chosen here and translated
    // afterwards.
    const char* text =
        change ? QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgDeviceAgent",
                                   "The device at %1 did not answer in time. The change may still take effect: "
                                   "read the device again to check.")
               : QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgDeviceAgent",
                                   "The device at %1 did not answer in time. Read the device again.");
    return translated(text).arg(QString::fromStdString(host));
}

QString deviceClosedBeforeAnswerSentence(const std::string& host)
{
    return translated(QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgDeviceAgent",
                                        "The device at %1 closed the connection before it answered. The change may "
                                        "still take effect: read the device again to check."))
        .arg(QString::fromStdString(host));
}

QString deviceNotJsonReason(const std::string& host)
{
    return translated(QT_TRANSLATE_NOOP("vemo::kairon::pilot_deck::VexelCfgDeviceAgent",
                                        "The configuration the device at %1 sent is not JSON."))
        .arg(QString::fromStdString(host));
}

QString resultWithReason(const QString& result, const QString& reason)
{
    // Each on a line of its own: two translated sentences, in any language.
    return result + QLatin1Char('\n') + reason;
}

} // namespace vemo::kairon::pilot_deck
