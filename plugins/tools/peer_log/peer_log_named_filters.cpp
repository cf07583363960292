/*
 * Keeps named filters in the configuration and their names in the box. A name has three value keys
 * of its own and a place in one list joined by semicolons. Loading and removing trust that stored
 * list rather than the box, and filter_ is filled before the viewer is told to filter again.
 */
#include "tools/peer_log/peer_log_named_filters.h"

#include "host_api/services/i_config_manager.h"

#include <QComboBox>

#include <boost/any.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

const QString listKey = QStringLiteral("peerlog_filter");
const QString defaultName = QStringLiteral("default");

QString storedKey(const QString& valueKey, const QString& name)
{
    // The level value of a filter "mine" is under "peerlog_level_mine".
    return valueKey + QLatin1Char('_') + name;
}

bool validForLoading(const QString& name)
{
    // A semicolon inside a name would split it in two in the stored list.
    return !name.isEmpty() && !name.contains(QLatin1Char(';'));
}

bool validForStoring(const QString& name)
{
    return validForLoading(name) && name != defaultName;
}

QStringList storedNames(IConfigManager& config)
{
    // Without a stored list this is one empty string, which no valid name equals.
    return config.getValue(listKey).value_or(QString()).split(QLatin1Char(';'));
}

void selectName(QComboBox& box, const QString& name)
{
    const int index = box.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An index of -1 would clear the selection, so an unknown name leaves the box as it is.
    if (index >= 0) box.setCurrentIndex(index);
}

} // namespace

PeerLogNamedFilters::PeerLogNamedFilters(QComboBox& names, FilterValues& filter, Viewer viewer)
    : names_(names), filter_(filter), viewer_(std::move(viewer))
{
}

void PeerLogNamedFilters::fillNames()
{
    // Names are added without clearing the box, so it should be empty before the call.
    names_.addItem(defaultName);
    filter_ = defaultFilterValues();
    const auto config = viewer_.config();
    if (!config) return;
    const QString names = config->getValue(listKey).value_or(QString());
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) names_.addItem(name);
}

void PeerLogNamedFilters::reset()
{
    selectName(names_, defaultName);
    filter_ = defaultFilterValues();
    viewer_.reapply();
}

void PeerLogNamedFilters::load()
{
    const QString name = names_.currentText();
    if (!validForLoading(name)) {
        viewer_.error("filter name invalid", name);
        return;
    }
    // Must come before the look-up, because "default" is not in the stored list.
    if (name == defaultName) {
        reset();
        return;
    }
    const auto config = viewer_.config();
    if (!config) return;
    if (!storedNames(*config).contains(name)) {
        viewer_.error("failed to find specified filter", name);
        return;
    }
    // A value missing from the configuration becomes empty, which for the level means that no row
    // is shown.
    for (const QString& key : {levelKey, includeKey, excludeKey})
        filter_[key] = config->getValue(storedKey(key, name)).value_or(QString());
    viewer_.reapply();
}

void PeerLogNamedFilters::save()
{
    const QString name = names_.currentText();
    if (!validForStoring(name)) {
        viewer_.error("filter name invalid", name);
        return;
    }
    const auto config = viewer_.config();
    if (!config) return;
    const QString stored = config->getValue(listKey).value_or(QString());
    QString list = stored;
    // Splitting an empty list yields one empty part, so the other branch would store "a;" for a
    // first filter "a".
    if (stored.isEmpty()) {
        list = name;
        names_.addItem(name);
    } else {
        QStringList parts = stored.split(QLatin1Char(';'));
        // Saving under a known name only overwrites its values. A new "c" turns "a;b" into
        // "c;a;b", while the box gets it at the end.
        if (!parts.contains(name)) {
            parts.prepend(name);
            list = parts.join(QLatin1Char(';'));
            names_.addItem(name);
        }
    }
    // Keys and values pair up by position, so both lists must keep the same order.
    config->setValues({listKey, storedKey(levelKey, name), storedKey(includeKey, name), storedKey(excludeKey, name)},
                      {boost::any(list), boost::any(filterValueOf(filter_, levelKey)), boost::any(filterValueOf(filter_, includeKey)),
                       boost::any(filterValueOf(filter_, excludeKey))});
    selectName(names_, name);
}

void PeerLogNamedFilters::remove()
{
    const QString name = names_.currentText();
    if (!validForStoring(name)) {
        viewer_.error("filter name invalid", name);
        return;
    }
    const auto config = viewer_.config();
    if (!config) return;
    QStringList parts = storedNames(*config);
    // A name that was typed but not stored removes nothing; the reset below still runs.
    if (parts.removeOne(name)) {
        config->setValue(listKey, parts.join(QLatin1Char(';')));
        for (const QString& key : {levelKey, includeKey, excludeKey}) config->removeValue(storedKey(key, name));
        const int index = names_.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0) names_.removeItem(index);
    }
    reset();
}

} // namespace vemo::kairon::pilot_deck::log_view
