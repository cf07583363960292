// Stands in for the DNS-SD library: browse and resolve only note what was
// asked and keep the reply handlers, which the test then calls with the
// replies it wants; host lookups answer from a table, queued like a real
// lookup. Each operation has a real socket pair so that notifiers work.
// GUI thread.
#pragma once

#include "host_api/robots/i_dns_sd_client.h"

#include <QHostAddress>
#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QHostInfo;

namespace vemo::kairon::pilot_deck::test {

// Delivers a host lookup's result to member (a SLOT() text) of receiver from
// the event loop, as a real lookup does.
void deliverHostInfo(QObject* receiver, const char* member, const QHostInfo& info);

class FakeDnsSdClient : public IDnsSdClient {
public:
    static std::shared_ptr<FakeDnsSdClient> create() { return std::make_shared<FakeDnsSdClient>(); }

    DNSServiceErrorType browse(const std::string& serviceType, BrowseReply reply,
                               std::unique_ptr<IDnsSdOperation>& out) override;
    DNSServiceErrorType resolve(const std::string& serviceName, const std::string& registeredType,
                                const std::string& replyDomain, ResolveReply reply,
                                std::unique_ptr<IDnsSdOperation>& out) override;
    void lookupHost(const QString& host, QObject* receiver, const char* member) override;

    // What the next browse or resolve call returns, and whether its operation has a socket.
    DNSServiceErrorType nextError = kDNSServiceErr_NoError;
    bool nextWithoutSocket = false;
    // Addresses by host name; unknown hosts give none.
    std::map<QString, QList<QHostAddress>> hosts;

    // Calls made, as "browse _kairon._tcp" and "resolve Robot A"; operations ended, as "end Robot A".
    std::vector<std::string> calls;

    // One reply to the last browse.
    void announce(const char* name, DNSServiceFlags flags = kDNSServiceFlagsAdd, const char* type = "_kairon._tcp.",
                  const char* domain = "local.");
    // One reply to the open resolution of that service; false when there is none.
    bool answerResolve(const std::string& serviceName, const char* host, uint16_t hostPort,
                       DNSServiceErrorType err = kDNSServiceErr_NoError);
    // Services whose resolution is open, by name.
    std::vector<std::string> openResolutions() const;

private:
    struct Operation;

    BrowseReply browseReply_;
    std::map<std::string, ResolveReply> resolutions_;
};

} // namespace vemo::kairon::pilot_deck::test
