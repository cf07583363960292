/*
 * Turns the browse replies of a DNS-SD client into a list of records and Qt signals. browse starts
 * the operation and watches its socket; when data arrives, the notifier's slot has the operation
 * read it, which calls onBrowseReply in the same call stack. That handler updates records_ and
 * emits the changes.
 */
#include "host_api/robots/bonjour_service_browser.h"

#include <QSocketNotifier>

#include <utility>

namespace vemo::kairon::pilot_deck {

BonjourServiceBrowser::BonjourServiceBrowser(QObject* parent, std::shared_ptr<IDnsSdClient> client)
    : QObject(parent), client_(client ? std::move(client) : dnsSdLibraryClient())
{
    // Queued connections look argument types up by name at run time, so the types are registered
    // before any signal can be emitted.
    qRegisterMetaType<BonjourRecord>("BonjourRecord");
    qRegisterMetaType<QList<BonjourRecord>>("QList<BonjourRecord>");
    qRegisterMetaType<DNSServiceErrorType>("DNSServiceErrorType");
}

BonjourServiceBrowser::~BonjourServiceBrowser()
{
    // The notifier goes first: it must not outlive the socket.
    delete notifier_;
}

void BonjourServiceBrowser::browse(const QString& serviceType)
{
    std::unique_ptr<IDnsSdOperation> operation;
    const DNSServiceErrorType err = client_->browse(
        serviceType.toUtf8().toStdString(),
        [this](DNSServiceFlags flags, uint32_t interfaceIndex, DNSServiceErrorType code, const char* name,
               const char* type, const char* domain) { onBrowseReply(flags, interfaceIndex, code, name, type, domain); },
        operation);
    // On failure browseRef_ stays empty and no notifier is made, so the slot that uses the
    // reference cannot be triggered.
    if (err != kDNSServiceErr_NoError) {
        emit error(err);
        return;
    }
    browseRef_ = std::move(operation);
    const int socket = browseRef_->socket();
    if (socket == -1) {
        emit error(kDNSServiceErr_Invalid);
        return;
    }
    notifier_ = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &BonjourServiceBrowser::bonjourSocketReadyRead_);
}

void BonjourServiceBrowser::bonjourSocketReadyRead_()
{
    const DNSServiceErrorType err = browseRef_->processResult();
    if (err != kDNSServiceErr_NoError)
        emit error(err);
}

void BonjourServiceBrowser::onBrowseReply(DNSServiceFlags flags, uint32_t, DNSServiceErrorType errorCode,
                                          const char* serviceName, const char* registeredType,
                                          const char* replyDomain)
{
    if (errorCode != kDNSServiceErr_NoError) {
        emit error(errorCode);
        return;
    }
    const BonjourRecord record(serviceName, registeredType, replyDomain);
    if (flags & kDNSServiceFlagsAdd) {
        // The interface index is ignored, so one service announced on two interfaces gives two
        // equal records; only the first is stored and signalled.
        if (!records_.contains(record)) {
            records_.append(record);
            emit bonjourRecordsAdded(record);
        }
    } else if (records_.removeAll(record) > 0) {
        emit bonjourRecordsRemoved(record);
    }
    // The flag means that more replies are already queued, so the full list goes out once per
    // batch: three new services, the first two flagged, give three bonjourRecordsAdded and one
    // list. The list is also sent when the last reply changed nothing.
    if (!(flags & kDNSServiceFlagsMoreComing))
        emit currentBonjourRecordsChanged(records_);
}

} // namespace vemo::kairon::pilot_deck
