// Keeps the DNS-SD records of one service type that are announced now and
// signals each one that comes or goes. No thread of its own: the connection's
// socket is watched on the owning thread, where the replies are handled.
#pragma once

#include "host_api/robots/bonjour_record.h"
#include "host_api/robots/i_dns_sd_client.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace vemo::kairon::pilot_deck {

class BonjourServiceBrowser : public QObject {
    Q_OBJECT
public:
    // Empty client: the DNS-SD library.
    explicit BonjourServiceBrowser(QObject* parent = nullptr, std::shared_ptr<IDnsSdClient> client = {});
    ~BonjourServiceBrowser() override;

    // Once per browser.
    void browse(const QString& serviceType);

    // The library's browse reply; public so that replies can be fed in directly.
    void onBrowseReply(DNSServiceFlags flags, uint32_t interfaceIndex, DNSServiceErrorType errorCode,
                       const char* serviceName, const char* registeredType, const char* replyDomain);

signals:
    void currentBonjourRecordsChanged(QList<vemo::kairon::pilot_deck::BonjourRecord> list);
    void bonjourRecordsAdded(vemo::kairon::pilot_deck::BonjourRecord r);
    void bonjourRecordsRemoved(vemo::kairon::pilot_deck::BonjourRecord r);
    void error(DNSServiceErrorType err);

private slots:
    void bonjourSocketReadyRead_();

private:
    const std::shared_ptr<IDnsSdClient> client_;
    std::unique_ptr<IDnsSdOperation> browseRef_;
    QSocketNotifier* notifier_ = nullptr;
    QList<BonjourRecord> records_;
};

} // namespace vemo::kairon::pilot_deck
