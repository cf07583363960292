// Why a request to the device failed, in the operator's language and naming
// the device's address: what the transfer's libcurl code or the device's HTTP
// status says happened. Any thread.
#pragma once

#include <QString>

#include <string>

namespace vemo::kairon::pilot_deck {

// curlCode 0: the device answered with status (not 200).
QString deviceFailureReason(const std::string& host, int curlCode, long status);
// The device's configuration was no JSON.
QString deviceNotJsonReason(const std::string& host);
// "Failed." and its reason below it, as one text of the progress panel or a box.
QString resultWithReason(const QString& result, const QString& reason);

} // namespace vemo::kairon::pilot_deck
