/*
 * Resolves a service record in two asynchronous steps: the DNS-SD operation yields host name and
 * port, then a host lookup yields the addresses. Socket activity leads through processResult to
 * onResolveReply, which stores its findings in members and starts the lookup; finishConnect_
 * completes them and emits the result. resolveRef_ marks the resolver as busy from the start until
 * cleanupResolve_ releases it.
 */
#include "host_api/robots/bonjour_service_resolver.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QtEndian>

#include <utility>

namespace vemo::kairon::pilot_deck {

BonjourServiceResolver::BonjourServiceResolver(QObject* parent, bool cleanupAfterResolve,
                                               std::shared_ptr<IDnsSdClient> client)
    : QObject(parent),
      cleanupAfterResolve_(cleanupAfterResolve),
      client_(client ? std::move(client) : dnsSdLibraryClient())
{
    qRegisterMetaType<BonjourRecord>("BonjourRecord");
    qRegisterMetaType<DNSServiceErrorType>("DNSServiceErrorType");
    qRegisterMetaType<QHostInfo>("QHostInfo");
}

BonjourServiceResolver::~BonjourServiceResolver()
{
    cleanupResolve_();
}

void BonjourServiceResolver::resolve(const BonjourRecord& record)
{
    // A finished resolution still counts as in process until it is cleaned up. A refused call is
    // only logged; no error signal follows.
    if (resolveRef_) {
        qWarning("resolve in process, aborting");
        return;
    }
    std::unique_ptr<IDnsSdOperation> operation;
    DNSServiceErrorType err = client_->resolve(
        record.serviceName.toUtf8().toStdString(), record.registeredType.toUtf8().toStdString(),
        record.replyDomain.toUtf8().toStdString(),
        [this](DNSServiceFlags flags, uint32_t interfaceIndex, DNSServiceErrorType code, const char* fullName,
               const char* hostTarget,
               uint16_t networkPort) { onResolveReply(flags, interfaceIndex, code, fullName, hostTarget, networkPort); },
        operation);
    if (err == kDNSServiceErr_NoError) {
        resolveRef_ = std::move(operation);
        const int socket = resolveRef_->socket();
        if (socket != -1) {
            notifier_ = new QSocketNotifier(socket, QSocketNotifier::Read, this);
            connect(notifier_, &QSocketNotifier::activated, this, &BonjourServiceResolver::bonjourSocketReadyRead_);
            // Early enough for the handlers: replies are read from the event loop, after this
            // method has returned.
            record_ = record;
            return;
        }
        // The reference stays held: new work waits for cleanupResolve_.
        err = kDNSServiceErr_Invalid;
    }
    emit error(record, err);
}

void BonjourServiceResolver::bonjourSocketReadyRead_()
{
    const DNSServiceErrorType err = resolveRef_->processResult();
    if (err != kDNSServiceErr_NoError)
        emit error(record_, err);
}

void BonjourServiceResolver::onResolveReply(DNSServiceFlags, uint32_t, DNSServiceErrorType errorCode, const char*,
                                            const char* hostTarget, uint16_t networkPort)
{
    if (errorCode != kDNSServiceErr_NoError) {
        emit error(record_, errorCode);
        return;
    }
    // Port 8080 is 0x1F90; a little-endian machine sees the network-order value as 0x901F, 36895,
    // and the swap restores 8080.
    port_ = qFromBigEndian(networkPort);
    host_ = QString::fromUtf8(hostTarget);
    // The slot is named by string and matched at run time, so renaming finishConnect_ or changing
    // its parameter compiles but breaks the delivery.
    client_->lookupHost(host_, this, SLOT(finishConnect_(QHostInfo)));
}

void BonjourServiceResolver::finishConnect_(QHostInfo hostInfo)
{
    // The first IPv4 address wins and IPv6 ones are skipped. If the lookup fails or finds none,
    // the result is still emitted, with resolvedIP_ left as it was, empty after a cleanup.
    for (const QHostAddress& address : hostInfo.addresses()) {
        bool isIPv4 = false;
        const quint32 ipv4 = address.toIPv4Address(&isIPv4);
        if (isIPv4) {
            // The integer is in host order with the first octet in the top byte, so shifting by 16
            // and masking turns a second octet of 0xA8 into 168.
            resolvedIP_ = QString("%1.%2.%3.%4")
                              .arg(ipv4 >> 24)
                              .arg((ipv4 >> 16) & 0xff)
                              .arg((ipv4 >> 8) & 0xff)
                              .arg(ipv4 & 0xff);
            break;
        }
    }
    emit bonjourRecordResolved(record_, host_, port_, resolvedIP_);
    // Queued, so the operation is not destroyed while signal receivers or library code are still
    // on the stack. A receiver that calls resolve directly from the signal is therefore still
    // refused while the reference is held.
    if (cleanupAfterResolve_)
        QMetaObject::invokeMethod(this, "cleanupResolve_", Qt::QueuedConnection);
}

void BonjourServiceResolver::cleanupResolve_()
{
    // Makes repeated calls harmless, such as a queued cleanup after an earlier one has already
    // run.
    if (!resolveRef_)
        return;
    // The notifier watches the operation's socket, so it has to go before the reset that closes
    // it.
    delete notifier_;
    notifier_ = nullptr;
    resolveRef_.reset();
    port_ = -1;
    host_.clear();
    resolvedIP_.clear();
}

} // namespace vemo::kairon::pilot_deck
