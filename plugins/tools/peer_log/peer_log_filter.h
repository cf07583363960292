// The viewer's three filter values and the row test they make. A value is a
// list split at ";" with empty parts kept; an empty value is the empty list.
// An entry selects its source and every source below it in the dotted
// hierarchy ("a.b" selects "a.b" and "a.b.c", not "a.bc"). Pure, GUI thread.
#pragma once

#include "tools/peer_log/peer_log_levels.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>

namespace vemo::kairon::pilot_deck::log_view {

inline const QString levelKey = QStringLiteral("peerlog_level");
inline const QString includeKey = QStringLiteral("peerlog_include_source");
inline const QString excludeKey = QStringLiteral("peerlog_exclude_source");

using FilterValues = std::map<QString, QString>;

// Every level, every source, nothing excluded.
FilterValues defaultFilterValues();
// An absent key has the empty value.
QString filterValueOf(const FilterValues& values, const QString& key);
// The value of key as a list; an absent key is the empty list.
QStringList filterList(const FilterValues& values, const QString& key);

// The lists of one set of values, split once for many rows.
class PeerLogFilter {
public:
    explicit PeerLogFilter(const FilterValues& values);

    // Its level is listed, its source included (an empty include list
    // includes all) and not excluded.
    bool shows(int level, const QString& source) const;

private:
    // By level, and last for every unnamed level ("NULL").
    std::array<bool, peerLogLevelNames.size() + 1> levelShown_{};
    QStringList include_;
    QStringList exclude_;
};

// Whether some entry equals source or is a dotted prefix of it.
bool selectsSource(const QStringList& entries, const QString& source);

} // namespace vemo::kairon::pilot_deck::log_view
