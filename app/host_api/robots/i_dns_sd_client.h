// The DNS-SD client library as the browser and the resolver use it, and the
// host lookup that follows a resolution. Behind an interface so that the reply
// handlers can be driven without a daemon. The constants and the error type
// are the library's own. GUI thread: replies arrive inside processResult.
#pragma once

#include <dns_sd.h>

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck {

// One browse or resolve operation; destroying it ends the operation.
class IDnsSdOperation {
public:
    virtual ~IDnsSdOperation() = default;
    // The connection's socket, -1 when there is none.
    virtual int socket() = 0;
    // Reads the waiting replies and runs their handler.
    virtual DNSServiceErrorType processResult() = 0;
};

class IDnsSdClient {
public:
    using BrowseReply = std::function<void(DNSServiceFlags flags, uint32_t interfaceIndex,
                                           DNSServiceErrorType errorCode, const char* serviceName,
                                           const char* registeredType, const char* replyDomain)>;
    // The port arrives in network byte order.
    using ResolveReply =
        std::function<void(DNSServiceFlags flags, uint32_t interfaceIndex, DNSServiceErrorType errorCode,
                           const char* fullName, const char* hostTarget, uint16_t networkPort)>;

    virtual ~IDnsSdClient() = default;

    // On success out holds the operation; the handler runs inside its processResult.
    virtual DNSServiceErrorType browse(const std::string& serviceType, BrowseReply reply,
                                       std::unique_ptr<IDnsSdOperation>& out) = 0;
    virtual DNSServiceErrorType resolve(const std::string& serviceName, const std::string& registeredType,
                                        const std::string& replyDomain, ResolveReply reply,
                                        std::unique_ptr<IDnsSdOperation>& out) = 0;
    // Looks the host up and delivers a QHostInfo to member of receiver.
    virtual void lookupHost(const QString& host, QObject* receiver, const char* member) = 0;
};

// The process's library client (libdns_sd and QHostInfo).
std::shared_ptr<IDnsSdClient> dnsSdLibraryClient();

} // namespace vemo::kairon::pilot_deck
