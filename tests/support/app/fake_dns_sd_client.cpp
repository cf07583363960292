/*
 * Keeps the reply handlers of browse and resolve so that a test can call them through announce and
 * answerResolve, at once and on the calling thread. An operation's lifetime decides how long its
 * handler stays: destroying the operation removes the handler. Host lookups take another path and
 * come back through the event loop.
 */
#include "support/app/fake_dns_sd_client.h"

#include <QHostInfo>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <utility>

namespace vemo::kairon::pilot_deck::test {

void deliverHostInfo(QObject* receiver, const char* member, const QHostInfo& info)
{
    // SLOT() texts start with the method code; invokeMethod wants the bare name.
    QByteArray name(member + 1);
    // With the code character already skipped, "1onFound(QHostInfo)" ends up as "onFound".
    name.truncate(name.indexOf('('));
    QPointer<QObject> target(receiver);
    // A zero timer fires only when control is back in the event loop, so the caller has returned
    // before its slot runs. The receiver may be destroyed in between, which the QPointer shows by
    // turning null.
    QTimer::singleShot(0, [target, name, info] {
        if (target)
            QMetaObject::invokeMethod(target, name.constData(), Q_ARG(QHostInfo, info));
    });
}

// One open browse or resolve. Its end action runs in the destructor and reaches into the client,
// so the client must outlive its operations. Without a socket both descriptors stay -1, and
// socket() returns that.
struct FakeDnsSdClient::Operation : IDnsSdOperation {
    Operation(bool withSocket, std::function<void()> onEnd) : onEnd_(std::move(onEnd))
    {
        if (withSocket)
            ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_);
    }
    ~Operation() override
    {
        for (int fd : fds_)
            if (fd != -1)
                ::close(fd);
        onEnd_();
    }
    int socket() override { return fds_[0]; }
    DNSServiceErrorType processResult() override { return kDNSServiceErr_NoError; }

    int fds_[2] = {-1, -1};
    const std::function<void()> onEnd_;
};

DNSServiceErrorType FakeDnsSdClient::browse(const std::string& serviceType, BrowseReply reply,
                                            std::unique_ptr<IDnsSdOperation>& out)
{
    calls.push_back("browse " + serviceType);
    // A set error stays in force for later calls until the test resets it. The call is logged all
    // the same, while out and the stored handlers are left as they were.
    if (nextError != kDNSServiceErr_NoError)
        return nextError;
    browseReply_ = std::move(reply);
    out = std::make_unique<Operation>(!nextWithoutSocket, [this] { browseReply_ = nullptr; });
    return kDNSServiceErr_NoError;
}

DNSServiceErrorType FakeDnsSdClient::resolve(const std::string& serviceName, const std::string&, const std::string&,
                                             ResolveReply reply, std::unique_ptr<IDnsSdOperation>& out)
{
    calls.push_back("resolve " + serviceName);
    if (nextError != kDNSServiceErr_NoError)
        return nextError;
    resolutions_[serviceName] = std::move(reply);
    // The name is captured by value because the end action runs long after the caller's string may
    // be gone.
    out = std::make_unique<Operation>(!nextWithoutSocket, [this, serviceName] {
        calls.push_back("end " + serviceName);
        resolutions_.erase(serviceName);
    });
    return kDNSServiceErr_NoError;
}

void FakeDnsSdClient::lookupHost(const QString& host, QObject* receiver, const char* member)
{
    QHostInfo info;
    info.setHostName(host);
    const auto found = hosts.find(host);
    if (found != hosts.end())
        info.setAddresses(found->second);
    else
        info.setError(QHostInfo::HostNotFound);
    deliverHostInfo(receiver, member, info);
}

void FakeDnsSdClient::announce(const char* name, DNSServiceFlags flags, const char* type, const char* domain)
{
    // Without an open browse the announcement is dropped silently.
    if (browseReply_)
        browseReply_(flags, 0, kDNSServiceErr_NoError, name, type, domain);
}

bool FakeDnsSdClient::answerResolve(const std::string& serviceName, const char* host, uint16_t hostPort,
                                    DNSServiceErrorType err)
{
    const auto found = resolutions_.find(serviceName);
    if (found == resolutions_.end())
        return false;
    // Copied: the reply may end the resolution.
    const ResolveReply reply = found->second;
    // DNS-SD hands over the port in network byte order, so port 80 (0x0050) is passed as 0x5000 on
    // a little-endian machine. The full name is a temporary, and its pointer holds only during the
    // call.
    reply(0, 0, err, (serviceName + "._kairon._tcp.local.").c_str(), host, qToBigEndian(hostPort));
    return true;
}

std::vector<std::string> FakeDnsSdClient::openResolutions() const
{
    // Sorted by name, as the map keeps them, not in order of opening.
    std::vector<std::string> names;
    for (const auto& entry : resolutions_)
        names.push_back(entry.first);
    return names;
}

} // namespace vemo::kairon::pilot_deck::test
