// Turns one DNS-SD record into a host name, a port and an IPv4 address. One
// resolution at a time; with cleanupAfterResolve it ends itself after each
// result. Like the browser it works on the owning thread's event loop.
#pragma once

#include "host_api/robots/bonjour_record.h"
#include "host_api/robots/i_dns_sd_client.h"

#include <QHostInfo>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace vemo::kairon::pilot_deck {

class BonjourServiceResolver : public QObject {
    Q_OBJECT
public:
    // Empty client: the DNS-SD library.
    BonjourServiceResolver(QObject* parent, bool cleanupAfterResolve, std::shared_ptr<IDnsSdClient> client = {});
    ~BonjourServiceResolver() override;

    void resolve(const BonjourRecord& record);

    // The library's resolve reply; public so that replies can be fed in directly.
    void onResolveReply(DNSServiceFlags flags, uint32_t interfaceIndex, DNSServiceErrorType errorCode,
                        const char* fullName, const char* hostTarget, uint16_t networkPort);

signals:
    void bonjourRecordResolved(vemo::kairon::pilot_deck::BonjourRecord record, QString host, int port,
                               QString resolvedIP);
    void error(vemo::kairon::pilot_deck::BonjourRecord record, DNSServiceErrorType error);

private slots:
    void bonjourSocketReadyRead_();
    void cleanupResolve_();
    void finishConnect_(QHostInfo hostInfo);

private:
    const bool cleanupAfterResolve_;
    const std::shared_ptr<IDnsSdClient> client_;
    std::unique_ptr<IDnsSdOperation> resolveRef_;
    QSocketNotifier* notifier_ = nullptr;
    int port_ = -1;
    QString host_;
    BonjourRecord record_;
    QString resolvedIP_;
};

} // namespace vemo::kairon::pilot_deck
