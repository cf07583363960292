/*
 * Splits the filter strings once into source lists and one flag per level, so that testing a row
 * costs an array look-up and a prefix test per entry.
 */
#include "tools/peer_log/peer_log_filter.h"

#include "tools/peer_log/peer_log_levels.h"

namespace vemo::kairon::pilot_deck::log_view {

FilterValues defaultFilterValues()
{
    return {{levelKey, QStringLiteral("DEBUG;INFO;WARN;ERROR;FATAL")}, {includeKey, QString()}, {excludeKey, QString()}};
}

QString filterValueOf(const FilterValues& values, const QString& key)
{
    const auto found = values.find(key);
    return found == values.end() ? QString() : found->second;
}

QStringList filterList(const FilterValues& values, const QString& key)
{
    const QString value = filterValueOf(values, key);
    // Splitting an empty string would give one empty entry, and an include list holding it would
    // no longer count as empty and would hide ordinary sources.
    if (value.isEmpty()) return {};
    return value.split(QLatin1Char(';'));
}

PeerLogFilter::PeerLogFilter(const FilterValues& values)
    : include_(filterList(values, includeKey)), exclude_(filterList(values, excludeKey))
{
    const QStringList levels = filterList(values, levelKey);
    for (std::size_t level = 0; level < peerLogLevelNames.size(); ++level)
        levelShown_[level] = levels.contains(QLatin1String(peerLogLevelNames[level]));
    levelShown_.back() = levels.contains(QLatin1String(peerLogLevelName(-1)));
}

bool PeerLogFilter::shows(int level, const QString& source) const
{
    const bool named = level >= 0 && level < static_cast<int>(peerLogLevelNames.size());
    // Levels such as -1 or 7 share the last flag, which the word "NULL" sets.
    if (!levelShown_[named ? static_cast<std::size_t>(level) : levelShown_.size() - 1]) return false;
    if (!include_.isEmpty() && !selectsSource(include_, source)) return false;
    return !selectsSource(exclude_, source);
}

bool selectsSource(const QStringList& entries, const QString& source)
{
    for (const QString& entry : entries) {
        if (!source.startsWith(entry)) continue;
        // Equal length is tested first, since at() must not read past the end of source.
        if (source.size() == entry.size() || source.at(entry.size()) == QLatin1Char('.')) return true;
    }
    return false;
}

} // namespace vemo::kairon::pilot_deck::log_view
