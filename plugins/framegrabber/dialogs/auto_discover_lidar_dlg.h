// Finds network lidars announced over DNS-SD as "_lidar._udp", resolves each
// record once per refresh and lists it by service name; a withdrawn record
// leaves the list. Announcements only fill the list: the user picks, the
// panel connects (always as UDP). Every refresh starts a new browse, so
// lidars still announced come back. GUI thread.
#pragma once

#include "host_api/robots/bonjour_record.h"
#include "host_api/robots/i_dns_sd_client.h"

#include <QDialog>
#include <QMetaType>

#include <map>
#include <memory>
#include <vector>

class QComboBox;
class QListWidgetItem;

namespace vemo::kairon::pilot_deck {

class BonjourServiceBrowser;
class BonjourServiceResolver;

struct LidarBonjourConnectionSession {
    QString serviceName;
    QString registeredType;
    QString replyDomain;
    BonjourServiceResolver* resolver = nullptr;
    QString host;
    QString resolvedAddress;
    int port = 0;

    bool sameRecord(const BonjourRecord& record) const;
};

class AutoDiscoverLidarDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* serviceType = "_lidar._udp";

    // Empty client: the DNS-SD library.
    explicit AutoDiscoverLidarDlg(std::shared_ptr<IDnsSdClient> client = {});
    ~AutoDiscoverLidarDlg() override;

    int connectionType() const { return connectionType_; }
    const QString& address() const { return address_; }
    int port() const { return port_; }
    QComboBox* deviceList() const { return deviceList_; }

public slots:
    void onBtnConnectClicked_();
    void onBtnCancelClicked_();
    void onBtnRefreshClicked_();
    void resolveRecords_(const vemo::kairon::pilot_deck::BonjourRecord& record);
    void removeRecords_(const vemo::kairon::pilot_deck::BonjourRecord& record);
    void bonjourRecordResolved_(const vemo::kairon::pilot_deck::BonjourRecord& record, const QString& host, int port,
                                const QString& resolvedAddress);
    void bonjourRecordResolvedError_(const vemo::kairon::pilot_deck::BonjourRecord& record, int errorCode);

private:
    int findItem(const BonjourRecord& record) const;

    const std::shared_ptr<IDnsSdClient> client_;
    int connectionType_ = 0;
    QString address_;
    int port_ = 0;
    QComboBox* deviceList_;
    BonjourServiceBrowser* browser_ = nullptr;
    std::vector<LidarBonjourConnectionSession> pending_;
};

} // namespace vemo::kairon::pilot_deck

Q_DECLARE_METATYPE(vemo::kairon::pilot_deck::LidarBonjourConnectionSession)
