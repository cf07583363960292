// The settings store: text values by string key, kept in the local database.
// Values go in typed (see configValueToText) and come out as text; each reader
// applies its own default when a key is absent. Found in the application context
// by this type; called on the GUI thread and by services.
#pragma once

#include <QString>

#include <boost/any.hpp>
#include <boost/optional.hpp>

#include <map>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IConfigManager {
public:
    virtual ~IConfigManager() = default;

    // Empty when the key has no row or the database cannot be read.
    virtual boost::optional<QString> getValue(const QString& key) = 0;
    // Inserts or replaces; false for a value of another type, or when the row
    // was not written.
    virtual bool setValue(const QString& key, const boost::any& value) = 0;
    // True only when exactly one row went (an absent key gives false).
    virtual bool removeValue(const QString& key) = 0;
    // One entry per distinct key, each what getValue gives.
    virtual std::map<QString, boost::optional<QString>> getValues(const std::vector<QString>& keys) = 0;
    // Pairs in list order, stopping at the first that fails; the pairs before it
    // stay written. Fewer values than keys writes nothing and gives false.
    virtual bool setValues(const std::vector<QString>& keys, const std::vector<boost::any>& values) = 0;
    // In list order, stopping at the first key that removes no row.
    virtual bool removeValues(const std::vector<QString>& keys) = 0;
};

} // namespace vemo::kairon::pilot_deck
