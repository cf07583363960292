/*
 * Adapts the C interface of the DNS-SD library to IDnsSdClient. browse and resolve each create an
 * operation holding the reply handler, and give the library its address as the callback context.
 * When the owner calls processResult, the library calls the matching free function, which casts
 * the context back and forwards the reply. Destroying the operation releases the library's
 * reference. Host lookups go to Qt instead.
 */
#include "host_api/robots/detail/dns_sd_library_client.h"

#include <QHostInfo>

#include <utility>

namespace vemo::kairon::pilot_deck::detail {
namespace {

// Owns the library's reference and the handler its replies go to.
template <typename Reply>
class LibraryOperation : public IDnsSdOperation {
public:
    explicit LibraryOperation(Reply reply) : reply_(std::move(reply)) {}
    ~LibraryOperation() override
    {
        // Deallocating ends the browse or resolve and closes its socket. A null reference means
        // that the library call did not succeed, so there is nothing to release.
        if (ref_ != nullptr)
            DNSServiceRefDeallocate(ref_);
    }
    // A copy would deallocate the same reference twice, and the library's context would still
    // point at the first object.
    LibraryOperation(const LibraryOperation&) = delete;
    LibraryOperation& operator=(const LibraryOperation&) = delete;

    int socket() override { return DNSServiceRefSockFD(ref_); }
    DNSServiceErrorType processResult() override { return DNSServiceProcessResult(ref_); }

    // Public because the client passes its address for the library to fill in and the callbacks
    // reach reply_ through the context.
    DNSServiceRef ref_ = nullptr;
    const Reply reply_;
};

using BrowseOperation = LibraryOperation<IDnsSdClient::BrowseReply>;
using ResolveOperation = LibraryOperation<IDnsSdClient::ResolveReply>;

void DNSSD_API onBrowseReply(DNSServiceRef, DNSServiceFlags flags, uint32_t interfaceIndex,
                             DNSServiceErrorType errorCode, const char* serviceName, const char* registeredType,
                             const char* replyDomain, void* context)
{
    // The cast is valid only because browse passes a BrowseOperation as context; the two must
    // change together.
    static_cast<BrowseOperation*>(context)->reply_(flags, interfaceIndex, errorCode, serviceName, registeredType,
                                                   replyDomain);
}

void DNSSD_API onResolveReply(DNSServiceRef, DNSServiceFlags flags, uint32_t interfaceIndex,
                              DNSServiceErrorType errorCode, const char* fullName, const char* hostTarget,
                              uint16_t port, uint16_t, const unsigned char*, void* context)
{
    // The port is forwarded in network order for the receiver to convert; the TXT record and its
    // length are dropped.
    static_cast<ResolveOperation*>(context)->reply_(flags, interfaceIndex, errorCode, fullName, hostTarget, port);
}

} // namespace

DnsSdLibraryClient::DnsSdLibraryClient()
{
    // Set at construction, so it is in place before this client's first library call. A variable
    // that already exists keeps its value, whatever that is.
    if (!qEnvironmentVariableIsSet("AVAHI_COMPAT_NOWARN"))
        qputenv("AVAHI_COMPAT_NOWARN", "1");
}

DNSServiceErrorType DnsSdLibraryClient::browse(const std::string& serviceType, BrowseReply reply,
                                               std::unique_ptr<IDnsSdOperation>& out)
{
    // Allocated on the heap before the call because the library keeps the raw pointer; moving the
    // unique_ptr to the caller later leaves the object's address unchanged.
    auto operation = std::make_unique<BrowseOperation>(std::move(reply));
    const DNSServiceErrorType err =
        DNSServiceBrowse(&operation->ref_, 0, 0, serviceType.c_str(), nullptr, onBrowseReply, operation.get());
    // On failure the reference is not ours to deallocate, so it is nulled before the operation is
    // destroyed, and out is left untouched.
    if (err == kDNSServiceErr_NoError)
        out = std::move(operation);
    else
        operation->ref_ = nullptr;
    return err;
}

DNSServiceErrorType DnsSdLibraryClient::resolve(const std::string& serviceName, const std::string& registeredType,
                                                const std::string& replyDomain, ResolveReply reply,
                                                std::unique_ptr<IDnsSdOperation>& out)
{
    auto operation = std::make_unique<ResolveOperation>(std::move(reply));
    // The three names should come from a browse reply as they are; interface 0 lets the library
    // choose where to resolve.
    const DNSServiceErrorType err = DNSServiceResolve(&operation->ref_, 0, 0, serviceName.c_str(),
                                                      registeredType.c_str(), replyDomain.c_str(), onResolveReply,
                                                      operation.get());
    // Same ownership rule as in browse: the caller receives the operation only on success.
    if (err == kDNSServiceErr_NoError)
        out = std::move(operation);
    else
        operation->ref_ = nullptr;
    return err;
}

void DnsSdLibraryClient::lookupHost(const QString& host, QObject* receiver, const char* member)
{
    // Returns at once; Qt calls the member later with the result, also when the lookup failed.
    QHostInfo::lookupHost(host, receiver, member);
}

} // namespace vemo::kairon::pilot_deck::detail

namespace vemo::kairon::pilot_deck {

std::shared_ptr<IDnsSdClient> dnsSdLibraryClient()
{
    // Created on first use, with thread-safe initialisation, and shared by each browser or
    // resolver that was given no client.
    static const std::shared_ptr<IDnsSdClient> client = std::make_shared<detail::DnsSdLibraryClient>();
    return client;
}

} // namespace vemo::kairon::pilot_deck
