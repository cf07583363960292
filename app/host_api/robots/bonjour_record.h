// One DNS-SD service record as the browser reports it. Plain value, any
// thread; a Qt meta-type so that it travels in signals, also in lists.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace vemo::kairon::pilot_deck {

struct BonjourRecord {
    BonjourRecord() = default;
    BonjourRecord(const char* name, const char* regType, const char* domain)
        : serviceName(QString::fromUtf8(name)),
          registeredType(QString::fromUtf8(regType)),
          replyDomain(QString::fromUtf8(domain))
    {
    }

    bool operator==(const BonjourRecord& other) const
    {
        return serviceName == other.serviceName && registeredType == other.registeredType &&
               replyDomain == other.replyDomain;
    }

    QString serviceName;
    QString registeredType;
    QString replyDomain;
};

} // namespace vemo::kairon::pilot_deck

Q_DECLARE_METATYPE(vemo::kairon::pilot_deck::BonjourRecord)
