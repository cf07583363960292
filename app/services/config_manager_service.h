// The settings of the workstation as key/value text in the table pd_config of
// data.db. Created at start-up right after the connection pool and found by
// IConfigManager; no cache, every read goes to the table. Runs on its callers'
// threads and takes no lock. Values are never logged (keys starting with
// "login_" hold account data).
#pragma once

#include "services/detail/table_service.h"
#include "host_api/services/i_config_manager.h"

namespace vemo::kairon::pilot_deck {

class ConfigManagerService : public detail::TableService<ConfigManagerService, IConfigManager> {
public:
    ConfigManagerService();

    boost::optional<QString> getValue(const QString& key) override;
    bool setValue(const QString& key, const boost::any& value) override;
    bool removeValue(const QString& key) override;
    std::map<QString, boost::optional<QString>> getValues(const std::vector<QString>& keys) override;
    bool setValues(const std::vector<QString>& keys, const std::vector<boost::any>& values) override;
    bool removeValues(const std::vector<QString>& keys) override;
};

} // namespace vemo::kairon::pilot_deck
