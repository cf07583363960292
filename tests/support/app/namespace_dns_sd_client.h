// The real DNS-SD library for tests inside an AvahiNamespace; host names are
// answered for the namespace's host only, so that no name leaves for the
// machine's resolver. GUI thread.
#pragma once

#include "host_api/robots/detail/dns_sd_library_client.h"
#include "support/app/avahi_namespace.h"
#include "support/app/fake_dns_sd_client.h"

#include <QHostAddress>
#include <QHostInfo>

namespace vemo::kairon::pilot_deck::test {

class NamespaceDnsSdClient : public detail::DnsSdLibraryClient {
public:
    void lookupHost(const QString& host, QObject* receiver, const char* member) override
    {
        QHostInfo info;
        info.setHostName(host);
        if (host == QString(AvahiNamespace::hostName) + ".local.")
            info.setAddresses({QHostAddress(AvahiNamespace::address)});
        else
            info.setError(QHostInfo::HostNotFound);
        deliverHostInfo(receiver, member, info);
    }
};

} // namespace vemo::kairon::pilot_deck::test
