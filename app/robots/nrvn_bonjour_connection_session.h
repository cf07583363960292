// What the robot list knows of a robot found by DNS-SD: its record, the
// resolver working on it while it is pending, and where the resolution says it
// is. Equal when the record's three fields are. A Qt meta-type so that it is
// kept in item data and carried by the access check's future.
#pragma once

#include "host_api/robots/bonjour_record.h"

#include <QMetaType>
#include <QString>

namespace vemo::kairon::pilot_deck {

class BonjourServiceResolver;

struct NrvnBonjourConnectionSession {
    NrvnBonjourConnectionSession() = default;
    NrvnBonjourConnectionSession(const BonjourRecord& record, BonjourServiceResolver* resolver)
        : serviceName(record.serviceName),
          registeredType(record.registeredType),
          replyDomain(record.replyDomain),
          resolver(resolver)
    {
    }

    bool operator==(const NrvnBonjourConnectionSession& other) const
    {
        return serviceName == other.serviceName && registeredType == other.registeredType &&
               replyDomain == other.replyDomain;
    }
    bool is(const BonjourRecord& record) const
    {
        return serviceName == record.serviceName && registeredType == record.registeredType &&
               replyDomain == record.replyDomain;
    }

    QString serviceName;
    QString registeredType;
    QString replyDomain;
    // Not owned: a child of the list.
    BonjourServiceResolver* resolver = nullptr;
    QString host;
    QString ip;
    int port = 0;
};

} // namespace vemo::kairon::pilot_deck

Q_DECLARE_METATYPE(vemo::kairon::pilot_deck::NrvnBonjourConnectionSession)
