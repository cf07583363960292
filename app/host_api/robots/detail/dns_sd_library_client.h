// The DNS-SD client library behind IDnsSdClient. It needs a running
// avahi-daemon on the system bus; without one browse and resolve fail with the
// library's code. Any thread; each operation is used on one thread.
#pragma once

#include "host_api/robots/i_dns_sd_client.h"

namespace vemo::kairon::pilot_deck::detail {

class DnsSdLibraryClient : public IDnsSdClient {
public:
    // Silences the compatibility layer's warning unless one asked for it.
    DnsSdLibraryClient();

    DNSServiceErrorType browse(const std::string& serviceType, BrowseReply reply,
                               std::unique_ptr<IDnsSdOperation>& out) override;
    DNSServiceErrorType resolve(const std::string& serviceName, const std::string& registeredType,
                                const std::string& replyDomain, ResolveReply reply,
                                std::unique_ptr<IDnsSdOperation>& out) override;
    void lookupHost(const QString& host, QObject* receiver, const char* member) override;
};

} // namespace vemo::kairon::pilot_deck::detail
