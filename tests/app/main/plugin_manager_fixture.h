// The plug-in manager dialog over the real plug-in host with the fixture
// plug-ins, a fake catalogue, in-memory settings and a recording command
// manager, all in the harness's own context; boxes go to the scripted runner.
// GUI thread.
#pragma once

#include "main/nrvn_plugin_info_widget.h"
#include "main/nrvn_plugin_manager_widget.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "support/app/qt_printers.h"
#include "support/app/recording_command_manager.h"
#include "support/app/scripted_prompt_runner.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

// Sets up a program folder, a plug-in host, a fake catalogue and settings for tests of the plug-in
// manager dialog, and reads the dialog back as short strings. A test calls place() or
// placeNewer(), then load(), then open(); signIn() and catalogue entries also come before open(),
// which builds the dialog. The row and tree helpers work on the current dialog, so they need
// open() to have run. What the dialog does to the command manager and the message boxes it raises
// are recorded in commands and prompts.
class PluginManagerFixture : public ::testing::Test {
protected:
    PluginManagerFixture()
    {
        // Added before the services are started, so that the recording command manager is started
        // along with the rest.
        harness.context->addService(commands);
        harness.context->startAllServices();
    }
    // Ends the dialog while the host, the context and the prompt runner it works with still exist.
    ~PluginManagerFixture() override { dialog.reset(); }

    // Places fixture id under <program>/plugins with a description of its own.
    void place(const std::string& id, const std::string& more = "", const std::string& version = "1.0.0")
    {
        pilotdeck::test::placeFixture(id, harness.folder("plugins"), "", pilotdeck::test::descriptionText(id, version, more));
    }
    // A plug-in built for a newer interface, which refuses this host's.
    void placeNewer(const std::string& id, const std::string& more = "")
    {
        // The library is copied as built and only the description is written anew, so the
        // interface version compiled into it stays the newer one.
        const std::string from = std::string(PILOTDECK_NEWER_PLUGINS) + "/" + id + "/bin/" + id + ".so";
        const std::string to = harness.folder("plugins") + "/" + id;
        pilotdeck::test::writeFile(to + "/bin/" + id + ".so", pilotdeck::test::readFileBytes(from));
        pilotdeck::test::writeFile(to + "/plugin.json", pilotdeck::test::descriptionText(id, "1.0.0", more));
    }
    void load()
    {
        // The folder must be filled by now: a plug-in placed after loadPlugins() is not part of
        // this load.
        harness.host->addPluginDirectory(QString::fromStdString(harness.folder("plugins")));
        harness.host->loadPlugins();
    }
    // Stores a string, not a bool, so a test can try other spellings of the status.
    void signIn(const char* status = "true") { config->setValue("login_status", QString(status)); }
    // On a second call the new dialog is built before the old one is destroyed. Row and item
    // pointers taken from the old one are invalid afterwards.
    void open() { dialog = std::make_unique<NrvnPluginManagerWidget>(nullptr, harness.context); }

    static std::string name(const std::string& id) { return "Fixture " + id; }

    static boost::shared_ptr<PluginInfo> offer(const std::string& id, const std::string& category = "Tool",
                                               int minApi = 0, int maxApi = 0)
    {
        auto entry = boost::make_shared<PluginInfo>();
        entry->id = id;
        entry->name = "Store " + id;
        entry->category = category;
        // Always present here, so callers may set icons on it directly or reset it to get an entry
        // without a revision.
        entry->latestRevision = boost::make_shared<VersionInfo>();
        entry->latestRevision->id = "rev-" + id;
        entry->latestRevision->version = "2.0.0";
        entry->latestRevision->minApiVersion = minApi;
        entry->latestRevision->maxApiVersion = maxApi;
        return entry;
    }

    NrvnPluginInfoWidget* row(QListWidget* list, const std::string& id) const
    {
        // The list may be null, as the catalogue's is while nobody is signed in; the result is
        // then null, the same as for an unknown id.
        for (int i = 0; list != nullptr && i < list->count(); ++i)
            if (auto* widget = qobject_cast<NrvnPluginInfoWidget*>(list->itemWidget(list->item(i))))
                if (widget->entry()->id == id) return widget;
        return nullptr;
    }
    NrvnPluginInfoWidget* installed(const std::string& id) const { return row(dialog->installedList(), id); }
    NrvnPluginInfoWidget* offered(const std::string& id) const { return row(dialog->catalogueList(), id); }

    // "root: child, child" per top-level item.
    std::vector<std::string> tree() const
    {
        std::vector<std::string> lines;
        QTreeWidget* tree = dialog->categoryTree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* root = tree->topLevelItem(i);
            std::string line = root->text(0).toStdString() + ":";
            // Brackets keep an empty category visible: a root Local with All and an unnamed
            // category gives "Local: [All] []".
            for (int c = 0; c < root->childCount(); ++c) line += " [" + root->child(c)->text(0).toStdString() + "]";
            lines.push_back(line);
        }
        return lines;
    }
    QTreeWidgetItem* categoryItem(const QString& root, const QString& child) const
    {
        QTreeWidget* tree = dialog->categoryTree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == root) {
                // An empty child name asks for the root itself, so the unnamed category cannot be
                // found this way. Both names are compared with the displayed text, which means the
                // translated one under a translator.
                if (child.isEmpty()) return tree->topLevelItem(i);
                for (int c = 0; c < tree->topLevelItem(i)->childCount(); ++c)
                    if (tree->topLevelItem(i)->child(c)->text(0) == child) return tree->topLevelItem(i)->child(c);
            }
        return nullptr;
    }
    // The ids of the visible rows, in list order.
    static std::vector<std::string> shown(QListWidget* list)
    {
        std::vector<std::string> ids;
        // Needs a list that exists, with a plug-in row in every visible item; unlike row(),
        // nothing is checked here.
        for (int i = 0; i < list->count(); ++i)
            if (!list->item(i)->isHidden())
                ids.push_back(qobject_cast<NrvnPluginInfoWidget*>(list->itemWidget(list->item(i)))->entry()->id);
        return ids;
    }
    // "status text | visible buttons" of a row.
    static std::string look(const NrvnPluginInfoWidget& widget)
    {
        std::string text = widget.statusLabel()->text().toStdString() + " |";
        // isHidden() tells whether the button itself was hidden. isVisible() would be false for
        // all of them as long as the dialog has not been shown, which most tests never do.
        if (!widget.runButton()->isHidden()) text += " Run";
        if (!widget.stopButton()->isHidden()) text += " Stop";
        if (!widget.downloadButton()->isHidden()) text += " Download";
        return text;
    }
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxPrompt& box : prompts->boxes())
            texts.push_back(box.title.toStdString() + ": " + box.text.toStdString());
        return texts;
    }

    // Declared first, so it is destroyed last and still catches a box raised while the members
    // below go away.
    ScriptedPromptRunner::Scope prompts;
    pilotdeck::test::PluginHostHarness harness;
    // The harness's settings store.
    const boost::shared_ptr<FakeConfigManager> config = harness.config;
    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();
    std::unique_ptr<NrvnPluginManagerWidget> dialog;
};

} // namespace vemo::kairon::pilot_deck::test
