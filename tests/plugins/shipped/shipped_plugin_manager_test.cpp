// The plug-in manager over the shipped plug-ins, as an operator first opens it:
// every row with the picture from its plug-in's folder and the details pane
// with the plug-in's release note.
#include "main/nrvn_plugin_info_widget.h"
#include "main/nrvn_plugin_manager_widget.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "support/app/recording_command_manager.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTextBrowser>
#include <QTest>

#include <boost/make_shared.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Builds the plug-in manager dialog over the shipped plug-ins and walks through its list. The
// fixture links the shipped folders into the harness's own plug-in folder and lets the host load
// them; the test then creates the dialog on the harness's context. For each row it compares the
// avatar's pixels with those of earlier rows, selects the row and reads the details pane. A
// screenshot and a check for unreadable texts close the case.
class ShippedPluginManager : public ::testing::Test {
protected:
    ShippedPluginManager()
    {
        harness.context->addService(commands);
        harness.context->startAllServices();
        // The build's own folders (the area kinds' generated files) sit among
        // the plug-in folders; the program folder holds only the plug-ins.
        const QDir shipped(QString::fromStdString(pilotdeck::test::besideTestExecutable(PILOTDECK_SHIPPED_PLUGINS)));
        const QString plugins = QString::fromStdString(harness.folder("plugins"));
        QDir().mkpath(plugins);
        for (const QString& id : shipped.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFile::exists(shipped.filePath(id + "/plugin.json"))) QFile::link(shipped.filePath(id), plugins + "/" + id);
        // The directory has to be known to the host before loading, and the links must already be
        // in it.
        harness.host->addPluginDirectory(plugins);
        harness.host->loadPlugins();
    }
    // The dialog was given the harness's context, so it goes first, while the harness is still
    // whole.
    ~ShippedPluginManager() override { dialog.reset(); }

    ScriptedPromptRunner::Scope prompts;
    pilotdeck::test::PluginHostHarness harness;
    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();
    const ProgramStyleSheet programLook;
    std::unique_ptr<NrvnPluginManagerWidget> dialog;
};

QByteArray pixelsOf(const QLabel& label)
{
    // One common pixel format makes equal drawings give equal bytes. The byte array copies the
    // pixels, so it stays valid after the local image is gone.
    const QImage image = label.pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
}

TEST_F(ShippedPluginManager, every_row_shows_its_own_picture_and_the_pane_its_release_note)
{
    dialog = std::make_unique<NrvnPluginManagerWidget>(nullptr, harness.context);
    // Tall enough for every row at once.
    dialog->resize(1000, 1660);
    dialog->show();
    // Waits until the window is really on screen, and stops the case here if it never gets there.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QListWidget* list = dialog->installedList();
    ASSERT_EQ(list->count(), 19);
    std::map<QByteArray, std::string> pictures;
    for (int i = 0; i < list->count(); ++i) {
        const auto* row = qobject_cast<NrvnPluginInfoWidget*>(list->itemWidget(list->item(i)));
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->entry()->id);
        EXPECT_EQ(row->avatarLabel()->pixmap(Qt::ReturnByValue).size(), QSize(48, 48));
        // When the pixels are already in the map, emplace keeps the earlier entry, so the message
        // names the plug-in that had the picture first.
        const auto [alike, isNew] = pictures.emplace(pixelsOf(*row->avatarLabel()), row->entry()->id);
        EXPECT_TRUE(isNew) << "the same picture as " << alike->second;

        // Selecting the row is what fills the pane, so it comes before the text is read.
        list->setCurrentRow(i);
        const QString details = dialog->detailsBrowser()->toPlainText();
        EXPECT_THAT(details.toStdString(), testing::HasSubstr("Release Notes:"));
        EXPECT_THAT(details.toStdString(), testing::Not(testing::HasSubstr("unknown")));
    }
    // Back to the first row, so the screenshot does not depend on where the loop ended.
    list->setCurrentRow(0);
    EXPECT_FALSE(saveScreenshot(*dialog, "plugin_manager_shipped").empty());
    EXPECT_THAT(unreadableTexts(*dialog), testing::IsEmpty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
