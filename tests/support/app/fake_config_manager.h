// The settings store without a database: values kept in memory as the real
// service keeps them (typed in, text out). For services that read a setting or
// two. Any thread.
#pragma once

#include "context/base_service.h"
#include "host_api/services/i_config_manager.h"

#include <map>
#include <mutex>

namespace vemo::kairon::pilot_deck::test {

class FakeConfigManager : public context::BaseService<FakeConfigManager>, public IConfigManager {
public:
    FakeConfigManager();

    boost::optional<QString> getValue(const QString& key) override;
    bool setValue(const QString& key, const boost::any& value) override;
    bool removeValue(const QString& key) override;
    std::map<QString, boost::optional<QString>> getValues(const std::vector<QString>& keys) override;
    bool setValues(const std::vector<QString>& keys, const std::vector<boost::any>& values) override;
    bool removeValues(const std::vector<QString>& keys) override;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    std::mutex mutex_;
    std::map<QString, QString> values_;
};

} // namespace vemo::kairon::pilot_deck::test
