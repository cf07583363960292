// The history of cloud login attempts kept in the local database. The cloud
// login dialog adds a record after every attempt that reached the cloud and
// asks when the account last logged in. GUI thread.
#pragma once

#include <QDateTime>
#include <QString>

#include <boost/optional.hpp>

namespace vemo::kairon::pilot_deck {

class ILogRecordManager {
public:
    virtual ~ILogRecordManager() = default;

    // Stamped with the current time; a failure records nothing and says nothing.
    virtual void addLoginRecord(const QString& account, bool success) = 0;
    // Local time of the account's newest successful record (the latest added,
    // whatever its time); empty for "" without asking the database.
    virtual boost::optional<QDateTime> getLastLoginTime(const QString& account) = 0;
};

} // namespace vemo::kairon::pilot_deck
