// The viewer's named filters: the three filter values stored under a name in
// the configuration service, with the list of names, newest first, in
// "peerlog_filter". "default" stands for the default values and is never stored.
#include "tools/peer_log/nrvn_peer_log_form.h"

#include "host_api/services/i_config_manager.h"
#include "tools/peer_log/peer_log_plugin.h"

#include <QComboBox>

#include <boost/any.hpp>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

const QString listKey = QStringLiteral("peerlog_filter");
const QString defaultName = QStringLiteral("default");

// The name is appended unchanged, so a filter "arm" keeps its values under each value key followed
// by "_arm", and names differing only in case have separate entries.
QString storedKey(const QString& valueKey, const QString& name)
{
    return valueKey + QLatin1Char('_') + name;
}

// A semicolon separates names in the stored list, so "a;b" would come back as two filters, "a" and
// "b".
bool validForLoading(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char(';'));
}

// Saving and deleting both go through this check, so neither can touch the built-in name.
bool validForStoring(const QString& name)
{
    return validForLoading(name) && name != defaultName;
}

// Empty parts are kept: an empty list yields one empty string, which matches no name because
// callers reject empty names first.
QStringList storedNames(IConfigManager& config)
{
    return config.getValue(listKey).value_or(QString()).split(QLatin1Char(';'));
}

// A name the box does not hold leaves the selection as it was.
void selectName(QComboBox& box, const QString& name)
{
    const int index = box.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) box.setCurrentIndex(index);
}

} // namespace

// The default entry and values are set before the service is asked for, so the viewer has a usable
// filter even without one.
void NrvnPeerLogForm::fillFilterNames()
{
    filterName_->addItem(defaultName);
    filter_ = defaultFilterValues();
    const auto config = plugin_->getConfigManager();
    if (!config) return;
    const QString names = config->getValue(listKey).value_or(QString());
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) filterName_->addItem(name);
}

void NrvnPeerLogForm::resetFilter()
{
    selectName(*filterName_, defaultName);
    filter_ = defaultFilterValues();
    reapplyFilter();
}

void NrvnPeerLogForm::onBtnLoadFilterClicked()
{
    const QString name = filterName_->currentText();
    if (!validForLoading(name)) {
        error("filter name invalid");
        return;
    }
    if (name == defaultName) {
        resetFilter();
        return;
    }
    const auto config = plugin_->getConfigManager();
    if (!config) return;
    // The stored list decides, not the box, whose text may name a filter that is no longer stored.
    if (!storedNames(*config).contains(name)) {
        error("failed to find specified filter");
        return;
    }
    // A value missing from the service becomes an empty string, not the default one.
    for (const QString& key : {levelKey, includeKey, excludeKey})
        filter_[key] = config->getValue(storedKey(key, name)).value_or(QString());
    reapplyFilter();
}

void NrvnPeerLogForm::onBtnSaveFilterClicked()
{
    const QString name = filterName_->currentText();
    if (!validForStoring(name)) {
        error("filter name invalid");
        return;
    }
    const auto config = plugin_->getConfigManager();
    if (!config) return;
    const QString stored = config->getValue(listKey).value_or(QString());
    QString list = stored;
    // Splitting an empty string gives one empty part, so prepending "arm" to it would store "arm;"
    // instead of "arm".
    if (stored.isEmpty()) {
        list = name;
        filterName_->addItem(name);
    } else {
        QStringList parts = stored.split(QLatin1Char(';'));
        // A name already listed keeps its place, and only its three values are overwritten.
        if (!parts.contains(name)) {
            parts.prepend(name);
            list = parts.join(QLatin1Char(';'));
            filterName_->addItem(name);
        }
    }
    // Keys and values pair up by position, so both lists must keep the same order.
    config->setValues({listKey, storedKey(levelKey, name), storedKey(includeKey, name), storedKey(excludeKey, name)},
                      {boost::any(list), boost::any(filterValue(levelKey)), boost::any(filterValue(includeKey)),
                       boost::any(filterValue(excludeKey))});
    selectName(*filterName_, name);
}

void NrvnPeerLogForm::onBtnDeleteFilterClicked()
{
    const QString name = filterName_->currentText();
    if (!validForStoring(name)) {
        error("filter name invalid");
        return;
    }
    const auto config = plugin_->getConfigManager();
    if (!config) return;
    QStringList parts = storedNames(*config);
    if (parts.removeOne(name)) {
        // The shortened list is written before the values go, so no listed name is left without
        // its values in between.
        config->setValue(listKey, parts.join(QLatin1Char(';')));
        for (const QString& key : {levelKey, includeKey, excludeKey}) config->removeValue(storedKey(key, name));
        const int index = filterName_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0) filterName_->removeItem(index);
    }
    // Runs even when the name was not stored, so deleting always ends on the default filter.
    resetFilter();
}

} // namespace vemo::kairon::pilot_deck::log_view
