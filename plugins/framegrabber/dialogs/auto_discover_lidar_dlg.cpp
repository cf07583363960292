/*
 * Keeps two collections in step with the DNS-SD announcements: the records already handed to a
 * resolver, and the combo box of lidars that have been resolved. A refresh empties both and starts
 * a new browser. An added record gets a resolver, whose answer adds a combo box entry carrying the
 * whole session; a withdrawal takes the record out of both. Connect copies address and port out of
 * the selected entry before it accepts the dialog, so the getters are meant to be read after that.
 */
#include "framegrabber/dialogs/auto_discover_lidar_dlg.h"

#include "framegrabber/dialogs/dialog_look.h"
#include "framegrabber/lidar/i_lidar.h"

#include "host_api/robots/bonjour_service_browser.h"
#include "host_api/robots/bonjour_service_resolver.h"
#include "host_api/widgets/prompt_runner.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

// Name, type and domain together identify a record. Host, address and port play no part, so a
// session matches its record before it is resolved as well as after.
bool LidarBonjourConnectionSession::sameRecord(const BonjourRecord& record) const
{
    return serviceName == record.serviceName && registeredType == record.registeredType &&
           replyDomain == record.replyDomain;
}

AutoDiscoverLidarDlg::AutoDiscoverLidarDlg(std::shared_ptr<IDnsSdClient> client)
    : QDialog(nullptr), client_(std::move(client)), deviceList_(new QComboBox)
{
    qRegisterMetaType<LidarBonjourConnectionSession>("LidarBonjourConnectionSession");
    auto* tabs = new QTabWidget(this);
    tabs->setStyleSheet(connectDialogTabStyle);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(deviceList_);
    pageLayout->addStretch();
    tabs->addTab(page, tr("Lidar List"));

    auto* connectButton = new QPushButton(tr("Connect"), this);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    auto* refreshButton = new QPushButton(tr("Refresh"), this);
    connect(connectButton, &QPushButton::clicked, this, &AutoDiscoverLidarDlg::onBtnConnectClicked_);
    connect(cancelButton, &QPushButton::clicked, this, &AutoDiscoverLidarDlg::onBtnCancelClicked_);
    connect(refreshButton, &QPushButton::clicked, this, &AutoDiscoverLidarDlg::onBtnRefreshClicked_);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(connectButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(refreshButton);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    // The title is only marked for translation here, in the QDialog context, because
    // frameConnectDialog looks it up there with QDialog::tr.
    frameConnectDialog(*this, QT_TRANSLATE_NOOP("QDialog", "Auto Discovery Via UDP"), 300, 100);
    onBtnRefreshClicked_();
}

AutoDiscoverLidarDlg::~AutoDiscoverLidarDlg() = default;

// Deletes at once rather than later, so this must not run from inside a signal of the browser or
// of a resolver. Clearing pending_ without deleting the resolvers would leave old ones alive to
// answer into the new list.
void AutoDiscoverLidarDlg::onBtnRefreshClicked_()
{
    for (const LidarBonjourConnectionSession& session : pending_) delete session.resolver;
    pending_.clear();
    deviceList_->clear();
    // A fresh browser announces every record still present, not only new ones.
    delete browser_;
    browser_ = new BonjourServiceBrowser(this, client_);
    connect(browser_, &BonjourServiceBrowser::bonjourRecordsAdded, this, &AutoDiscoverLidarDlg::resolveRecords_,
            Qt::UniqueConnection);
    connect(browser_, &BonjourServiceBrowser::bonjourRecordsRemoved, this, &AutoDiscoverLidarDlg::removeRecords_,
            Qt::UniqueConnection);
    browser_->browse(serviceType);
}

void AutoDiscoverLidarDlg::resolveRecords_(const BonjourRecord& record)
{
    // An entry stays in pending_ after a successful answer, so a record announced twice is
    // resolved once. An error, a withdrawal or a refresh removes the entry and lets the record be
    // resolved again.
    const bool known = std::any_of(pending_.begin(), pending_.end(),
                                   [&](const LidarBonjourConnectionSession& s) { return s.sameRecord(record); });
    if (known) return;
    auto* resolver = new BonjourServiceResolver(this, false, client_);
    LidarBonjourConnectionSession session;
    session.serviceName = record.serviceName;
    session.registeredType = record.registeredType;
    session.replyDomain = record.replyDomain;
    session.resolver = resolver;
    // Stored before resolve() runs, so that an error reported from inside that call finds the
    // entry to remove.
    pending_.push_back(session);
    connect(resolver, &BonjourServiceResolver::bonjourRecordResolved, this,
            &AutoDiscoverLidarDlg::bonjourRecordResolved_, Qt::UniqueConnection);
    connect(resolver, &BonjourServiceResolver::error, this, &AutoDiscoverLidarDlg::bonjourRecordResolvedError_,
            Qt::UniqueConnection);
    resolver->resolve(record);
}

int AutoDiscoverLidarDlg::findItem(const BonjourRecord& record) const
{
    for (int i = 0; i < deviceList_->count(); ++i) {
        const QVariant data = deviceList_->itemData(i);
        if (data.canConvert<LidarBonjourConnectionSession>() &&
            data.value<LidarBonjourConnectionSession>().sameRecord(record))
            return i;
    }
    return -1;
}

void AutoDiscoverLidarDlg::removeRecords_(const BonjourRecord& record)
{
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [&](const LidarBonjourConnectionSession& s) { return s.sameRecord(record); });
    if (found != pending_.end()) {
        // Deleted later: the withdrawal may arrive inside the resolver's own reply.
        if (found->resolver) found->resolver->deleteLater();
        pending_.erase(found);
    }
    // Looked up apart from pending_: a record still being resolved has no row yet, and -1 then
    // leaves the list alone.
    const int item = findItem(record);
    if (item >= 0) deviceList_->removeItem(item);
}

void AutoDiscoverLidarDlg::bonjourRecordResolved_(const BonjourRecord& record, const QString& host, int port,
                                                  const QString& resolvedAddress)
{
    // Should a record be answered twice, the row from the first answer stays as it is.
    if (findItem(record) >= 0) return;
    // The copy kept in the list leaves resolver null, so no row holds a pointer to an object that
    // a refresh deletes.
    LidarBonjourConnectionSession session;
    session.serviceName = record.serviceName;
    session.registeredType = record.registeredType;
    session.replyDomain = record.replyDomain;
    session.host = host;
    session.resolvedAddress = resolvedAddress;
    session.port = port;
    deviceList_->addItem(record.serviceName, QVariant::fromValue(session));
}

void AutoDiscoverLidarDlg::bonjourRecordResolvedError_(const BonjourRecord& record, int)
{
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [&](const LidarBonjourConnectionSession& s) { return s.sameRecord(record); });
    if (found == pending_.end()) return;
    // The resolver is the sender of this signal and must outlive its own emit, hence no direct
    // delete. Erasing the entry lets the next announcement of the record try again.
    if (found->resolver) found->resolver->deleteLater();
    pending_.erase(found);
}

void AutoDiscoverLidarDlg::onBtnConnectClicked_()
{
    if (deviceList_->count() == 0) {
        showCriticalMessage(this, tr("Error"), tr("No available devices detected."));
        return;
    }
    const QVariant data = deviceList_->currentData();
    if (data.canConvert<LidarBonjourConnectionSession>()) {
        const auto session = data.value<LidarBonjourConnectionSession>();
        address_ = session.resolvedAddress;
        port_ = session.port;
    }
    connectionType_ = ILidar::linkUdp;
    accept();
}

void AutoDiscoverLidarDlg::onBtnCancelClicked_()
{
    reject();
}

} // namespace vemo::kairon::pilot_deck
