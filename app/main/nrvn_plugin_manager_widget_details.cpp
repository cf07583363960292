// The details pane: the picked plug-in's description as HTML built from
// outside text (catalogue and plugin.json), so every value is escaped and
// only mailto and the dialog's own plug-in links do anything.
#include "main/nrvn_plugin_manager_widget.h"

#include "main/nrvn_plugin_info_widget.h"

#include <QDesktopServices>
#include <QListWidget>
#include <QTextBrowser>
#include <QUrl>

namespace vemo::kairon::pilot_deck {
namespace {

// Set on the row widget itself when the selection moves; the property selector keeps the colour
// off its children.
const char* const plainRowStyle = "QWidget[parent_style=\"true\"] { background-color: rgb(37, 37, 37); }";
const char* const pickedRowStyle = "QWidget[parent_style=\"true\"] { background-color: rgb(45, 45, 45); }";
const char* const linkStyle = "color: #007acc; text-decoration: none; ";

// Turns markup into visible text: "<b>" becomes "&lt;b&gt;".
QString escapedText(const std::string& value)
{
    return QString::fromStdString(value).toHtmlEscaped();
}

// Escaped, with its line breaks kept.
QString multiline(const QString& value)
{
    // Escaping must come first, or the inserted breaks would be escaped too. "a<b", a line break
    // and "c" give "a&lt;b<br>c".
    return value.toHtmlEscaped().replace("\n", "<br>");
}

// The value is inserted as HTML, so callers must escape it. Passing both arguments to one arg call
// fills the markers in a single pass, so a "%1" inside a value is left alone.
QString detailField(const QString& label, const QString& value)
{
    return QString("<span style=\"font-weight: bold;\">%1: </span><span>%2</span><br>").arg(label, value);
}

QString section(const QString& label, const QString& value)
{
    return QString("<span style=\"font-weight: bold;\">%1: </span><br><span>%2</span><hr>").arg(label, value);
}

// Encodes the id so that it survives as a URL path: "my tool" becomes "my%20tool", and path() in
// onPluginAnchorClicked decodes it again. The single arg call matters here, since a chained one
// could take "%20" for a marker.
QString pluginLink(const PluginInfo& entry)
{
    const QString href = QString(NrvnPluginManagerWidget::pluginScheme) + ":" +
                         QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(entry.id)));
    return QString("<a style=\"%1\" href=\"%2\">%3</a><br>").arg(linkStyle, href, escapedText(entry.name));
}

// The installed revision of an installed plug-in, else the catalogue's latest.
boost::shared_ptr<VersionInfo> shownRevision(const PluginInfo& entry)
{
    // Either revision may be null, even for an installed plug-in, so callers must check.
    return entry.loader ? entry.installedRevision : entry.latestRevision;
}

} // namespace

void NrvnPluginManagerWidget::onCurrentPluginItemChanged(QListWidgetItem* current, QListWidgetItem* previous)
{
    if (previous != nullptr)
        if (auto* row = qobject_cast<NrvnPluginInfoWidget*>(previous->listWidget()->itemWidget(previous)))
            row->setStyleSheet(plainRowStyle);
    // A cleared selection keeps selectedEntry_ and the pane as they were.
    if (current == nullptr)
        return;
    auto* row = qobject_cast<NrvnPluginInfoWidget*>(current->listWidget()->itemWidget(current));
    if (row == nullptr)
        return;
    row->setStyleSheet(pickedRowStyle);
    selectedEntry_ = row->entry();
    showPluginDetails();
}

// Handles two schemes and ignores the rest. A plug-in link changes selectedEntry_ only, so the
// highlighted list row stays where it was.
void NrvnPluginManagerWidget::onPluginAnchorClicked(const QUrl& link)
{
    if (!link.isValid())
        return;
    if (link.scheme() == "mailto") {
        QDesktopServices::openUrl(link);
    } else if (link.scheme() == pluginScheme) {
        // Only installed plug-ins can be reached; an unknown id keeps the current selection, which
        // is then drawn again.
        const auto found = installedEntries_.find(link.path().toStdString());
        if (found != installedEntries_.end())
            selectedEntry_ = found->second;
    } else {
        return;
    }
    showPluginDetails();
}

// Rebuilds the whole pane from selectedEntry_. Each piece has its markers filled before it is
// appended, so percent signs in earlier text are never taken for markers.
void NrvnPluginManagerWidget::showPluginDetails()
{
    if (!selectedEntry_)
        return;
    const PluginInfo& entry = *selectedEntry_;
    const auto revision = shownRevision(entry);
    const QString unknown = tr("unknown");
    QString html = QString("<br><span style=\"font-size: 12pt;\">%1</span><br><br>").arg(escapedText(entry.name));
    html += detailField(tr("Version"), revision ? escapedText(revision->version) : unknown);
    html += detailField(tr("Author"), entry.author.empty() ? unknown : escapedText(entry.author));
    if (!entry.email.empty()) {
        // "@" is kept readable and the other reserved characters are encoded. A "?" becomes "%3F",
        // so what follows stays part of the address instead of turning into mail fields.
        const QString address = QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(entry.email), "@"));
        html += QString("<span style=\"font-weight: bold;\">%1: </span><a style=\"%2\" href=\"mailto:%3\">%4</a><hr>")
                    .arg(tr("Email"), linkStyle, address, escapedText(entry.email));
    }
    html += section(tr("Description"),
                    entry.description.empty() ? unknown : multiline(QString::fromStdString(entry.description)));
    html += section(tr("Release Notes"), revision && !revision->releaseNote.empty()
                                             ? multiline(QString::fromStdString(revision->releaseNote))
                                             : unknown);
    html += QString("<span style=\"font-weight: bold;\">%1: </span><br>").arg(tr("Depends on")) + dependsOnHtml();
    html += QString("<br><span style=\"font-weight: bold;\">%1: </span><br>").arg(tr("Provides")) + providesHtml();
    detailsBrowser_->setHtml(html);
}

// Needs a non-null selectedEntry_, which showPluginDetails checks first. Dependencies that are not
// installed are left out, so "None" can also mean that none of them is installed.
QString NrvnPluginManagerWidget::dependsOnHtml() const
{
    QString links;
    const auto revision = shownRevision(*selectedEntry_);
    if (revision)
        for (const auto& dependency : revision->dependencies) {
            const auto found = installedEntries_.find(dependency.first);
            if (found != installedEntries_.end())
                links += pluginLink(*found->second);
        }
    return links.isEmpty() ? QString("<span>%1</span><br>").arg(tr("None")) : links;
}

// Looks the other way round: lists the installed plug-ins whose shown revision depends on the
// selected one. If B depends on A, selecting A lists B. It needs a non-null selectedEntry_ as
// well.
QString NrvnPluginManagerWidget::providesHtml() const
{
    QString links;
    for (const auto& installed : installedEntries_) {
        // The selected plug-in is not listed as its own dependant.
        if (installed.first == selectedEntry_->id)
            continue;
        const auto revision = shownRevision(*installed.second);
        if (revision && revision->dependencies.count(selectedEntry_->id) != 0)
            links += pluginLink(*installed.second);
    }
    return links.isEmpty() ? QString("<span>%1</span><br>").arg(tr("None")) : links;
}

} // namespace vemo::kairon::pilot_deck
