/*
 * Renders one plug-in's record as HTML for the browser and interprets clicks on the links in it.
 * show joins the fields in display order and asks dependsOnHtml and providesHtml for two link
 * lists, both drawn from the dialog's installed registry. Each plug-in link carries a
 * percent-encoded id that follow decodes and looks up in the same registry. follow only changes
 * the selection; showing it is left to the caller.
 */
#include "main/plugin_details_pane.h"

#include "main/plugin_manager_texts.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>

namespace vemo::kairon::pilot_deck {
namespace {

const char* const linkStyle = "color: #007acc; text-decoration: none; ";

QString escapedText(const std::string& value)
{
    return QString::fromStdString(value).toHtmlEscaped();
}

// Escaped, with its line breaks kept.
QString multiline(const QString& value)
{
    // Escaping comes first, or the inserted br tags would themselves be escaped and appear as
    // text.
    return value.toHtmlEscaped().replace("\n", "<br>");
}

// Both arguments go in as HTML, so outside text must be escaped by the caller.
QString detailField(const QString& label, const QString& value)
{
    return QString("<span style=\"font-weight: bold;\">%1: </span><span>%2</span><br>").arg(label, value);
}

QString section(const QString& label, const QString& value)
{
    return QString("<span style=\"font-weight: bold;\">%1: </span><br><span>%2</span><hr>").arg(label, value);
}

QString pluginLink(const PluginInfo& entry)
{
    // Encoding turns an id such as "a/b c" into "plugin:a%2Fb%20c", so no quote in an id can end
    // the href attribute; follow gets the id back from the decoded path().
    const QString href = QString(PluginDetailsPane::pluginScheme) + ":" +
                         QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(entry.id)));
    // One arg call fills all three places in a single pass. Chained calls would take a "%20"
    // inside the href for another place marker.
    return QString("<a style=\"%1\" href=\"%2\">%3</a><br>").arg(linkStyle, href, escapedText(entry.name));
}

QString linksOrNone(const QString& links)
{
    return links.isEmpty() ? QString("<span>%1</span><br>").arg(pluginManagerText("None")) : links;
}

// The installed revision of an installed plug-in, else the catalogue's latest.
boost::shared_ptr<VersionInfo> shownRevision(const PluginInfo& entry)
{
    // The result can be null, which callers show as an unknown version without dependencies.
    return entry.loader ? entry.version : entry.latestRevision;
}

} // namespace

PluginDetailsPane::PluginDetailsPane(QTextBrowser& browser, const PluginRegistry& installed)
    : browser_(browser), installed_(installed)
{
}

bool PluginDetailsPane::follow(const QUrl& link, boost::shared_ptr<PluginInfo>& selected) const
{
    if (!link.isValid())
        return false;
    if (link.scheme() == "mailto") {
        QDesktopServices::openUrl(link);
        return true;
    }
    if (link.scheme() != pluginScheme)
        return false;
    const auto found = installed_.find(link.path().toStdString());
    if (found != installed_.end())
        selected = found->second;
    return true;
}

void PluginDetailsPane::show(const PluginInfo& entry)
{
    const auto revision = shownRevision(entry);
    const QString unknown = pluginManagerText("unknown");
    QString html = QString("<br><span style=\"font-size: 12pt;\">%1</span><br><br>").arg(escapedText(entry.name));
    html += detailField(pluginManagerText("Version"), revision ? escapedText(revision->version) : unknown);
    html += detailField(pluginManagerText("Author"), entry.author.empty() ? unknown : escapedText(entry.author));
    if (!entry.email.empty()) {
        // The "@" stays readable while a "?" or "&" is encoded, so an address cannot add mail
        // fields such as a subject to the link.
        const QString address = QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(entry.email), "@"));
        html += QString("<span style=\"font-weight: bold;\">%1: </span><a style=\"%2\" href=\"mailto:%3\">%4</a><hr>")
                    .arg(pluginManagerText("Email"), linkStyle, address, escapedText(entry.email));
    }
    html += section(pluginManagerText("Description"),
                    entry.description.empty() ? unknown : multiline(QString::fromStdString(entry.description)));
    html += section(pluginManagerText("Release Notes"), revision && !revision->releaseNote.empty()
                                                            ? multiline(QString::fromStdString(revision->releaseNote))
                                                            : unknown);
    html += QString("<span style=\"font-weight: bold;\">%1: </span><br>").arg(pluginManagerText("Depends on")) +
            dependsOnHtml(entry);
    html += QString("<br><span style=\"font-weight: bold;\">%1: </span><br>").arg(pluginManagerText("Provides")) +
            providesHtml(entry);
    browser_.setHtml(html);
}

QString PluginDetailsPane::dependsOnHtml(const PluginInfo& entry) const
{
    QString links;
    if (const auto revision = shownRevision(entry))
        for (const auto& dependency : revision->dependencies) {
            // A dependency that is not installed gets no link, so "None" can also mean that none
            // of them is installed.
            const auto found = installed_.find(dependency.first);
            if (found != installed_.end())
                links += pluginLink(*found->second);
        }
    return linksOrNone(links);
}

QString PluginDetailsPane::providesHtml(const PluginInfo& entry) const
{
    QString links;
    // Nothing stores the reverse relation, so the whole registry is searched: when B's shown
    // revision lists A as a dependency, A's pane links to B.
    for (const auto& installed : installed_) {
        if (installed.first == entry.id)
            continue;
        const auto revision = shownRevision(*installed.second);
        if (revision && revision->dependencies.count(entry.id) != 0)
            links += pluginLink(*installed.second);
    }
    return linksOrNone(links);
}

} // namespace vemo::kairon::pilot_deck
