// What became of a request to the device that did not succeed, in the
// operator's language and naming the device's address: what the transfer's
// libcurl code or the device's HTTP status says happened. Any thread.
#pragma once

#include <QString>

#include <string>

namespace vemo::kairon::pilot_deck {

// The whole request went out (requestSent) and then its answer was lost: it
// timed out, never came, broke off or was cut short. The device may have done
// what it was asked; only reading it back tells. Any other failed transfer
// either never got the whole request to the device or brought its answer.
bool answerLost(int curlCode, bool requestSent);

// curlCode 0: the device answered with status (not 200). A time-out here is
// one before the request went out: the address was never reached.
QString deviceFailureReason(const std::string& host, int curlCode, long status);
// The device took the request and did not answer before the deadline: what it
// was asked may have been done. change: the request changes what it holds.
QString deviceTimeoutSentence(const std::string& host, bool change);
// The device took a change and closed the connection before its answer: the
// change may have been made.
QString deviceClosedBeforeAnswerSentence(const std::string& host);
// The device's configuration was no JSON.
QString deviceNotJsonReason(const std::string& host);
// "Failed." and its reason below it, as one text of the progress panel or a box.
QString resultWithReason(const QString& result, const QString& reason);

} // namespace vemo::kairon::pilot_deck
