/*
 * Keeps settings as text in one map behind a mutex. The bulk methods go through the single-key
 * ones and take no lock themselves, since the mutex is not recursive; another thread may therefore
 * get in between two keys.
 */
#include "support/app/fake_config_manager.h"

#include "host_api/services/config_value_text.h"

namespace vemo::kairon::pilot_deck::test {

FakeConfigManager::FakeConfigManager()
{
    addProvide(typeid(IConfigManager));
}

boost::optional<QString> FakeConfigManager::getValue(const QString& key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return boost::none;
    return found->second;
}

bool FakeConfigManager::setValue(const QString& key, const boost::any& value)
{
    const boost::optional<QString> text = configValueToText(value);
    if (!text) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    values_[key] = *text;
    return true;
}

bool FakeConfigManager::removeValue(const QString& key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.erase(key) == 1;
}

std::map<QString, boost::optional<QString>> FakeConfigManager::getValues(const std::vector<QString>& keys)
{
    std::map<QString, boost::optional<QString>> values;
    // A key that is not stored still gets an entry, holding none.
    for (const QString& key : keys) values[key] = getValue(key);
    return values;
}

bool FakeConfigManager::setValues(const std::vector<QString>& keys, const std::vector<boost::any>& values)
{
    // Too few values are refused before anything is written; surplus ones are ignored. If the
    // second of three values has no text form, the first stays written and the third is not tried.
    if (values.size() < keys.size()) return false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!setValue(keys[i], values[i])) return false;
    }
    return true;
}

bool FakeConfigManager::removeValues(const std::vector<QString>& keys)
{
    for (const QString& key : keys) {
        if (!removeValue(key)) return false;
    }
    return true;
}

} // namespace vemo::kairon::pilot_deck::test
