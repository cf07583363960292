// What the operator sees: the editor on each page, filled from a robot's
// configuration, in the dark look the window's colours are made for.
#include "support/app/cut_texts.h"
#include "support/app/file_dialog_look.h"
#include "support/app/screenshot.h"
#include "config_tool/plugin/nrvn_show_config_form.h"
#include "host_api/widgets/qt_prompt_runner.h"
#include "plugins/config_tool/form/config_form_fixture.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "system/util/json_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gmock/gmock.h>

#include <map>

namespace vemo::kairon::pilot_deck::test {
namespace {

class ConfigFormScreenshotTest : public ConfigFormFixture {
protected:
    void showPage(int index)
    {
        const QListWidget& menu = child<QListWidget>("lstAllCfgPages");
        menu.itemWidget(menu.item(index))->findChild<QPushButton*>()->click();
        settle();
    }
    void shoot(const std::string& name) { shoot(*form, name); }
    static void shoot(QWidget& widget, const std::string& name)
    {
        EXPECT_FALSE(saveScreenshot(widget, name).empty()) << name;
    }

    // The program's look, in which the operator meets the form.
    const ProgramStyleSheet look;
};

TEST_F(ConfigFormScreenshotTest, each_page_filled_from_a_robot_configuration)
{
    open();
    form->showConfigDocument(realisticConfig(), true);
    form->show();
    const char* const pages[] = {"robot", "sensors", "lidar", "motion_plan", "feature", "docking"};
    for (int index = 0; index < 6; ++index) {
        showPage(index);
        EXPECT_EQ(child<QStackedWidget>("stkAllCfgPages").currentIndex(), index);
        shoot(std::string("config_tool_") + pages[index]);
        EXPECT_THAT(unreadableTexts(*form), testing::IsEmpty()) << pages[index];
    }
}

TEST_F(ConfigFormScreenshotTest, internal_mode_and_the_depth_camera_editor)
{
    addFacade();
    open();
    form->showConfigDocument(realisticConfig(), true);
    form->show();
    child<QTabWidget>("topMenuTabWidget").setCurrentIndex(1);
    shoot("config_tool_robot_internal");

    showPage(1);
    auto& sensors = child<QTableWidget>("tableSensorsList");
    sensors.selectRow(3);
    EXPECT_EQ(child<QComboBox>("cmbxSensorType").currentText(), "Depth Camera");
    shoot("config_tool_sensor_editor_depth_camera");
    // Scrolled to its right end, the distance columns' titles read whole.
    sensors.horizontalScrollBar()->setValue(sensors.horizontalScrollBar()->maximum());
    shoot("config_tool_sensor_list_right_end");
    EXPECT_THAT(cutTexts(sensors), testing::IsEmpty());
}

TEST_F(ConfigFormScreenshotTest, the_whole_robot_configuration_as_text)
{
    NrvnShowConfigForm dialog;
    EXPECT_EQ(dialog.windowTitle(), "NrvnShowConfigForm");
    EXPECT_EQ(dialog.size(), QSize(590, 479));
    dialog.setText(QString::fromStdString(vemo::system::util::styledJsonText(realisticConfig())));
    dialog.show();
    EXPECT_FALSE(saveScreenshot(dialog, "config_tool_show_config").empty());
}

// Qt's own choosers and boxes, with the home folder in a test folder that
// holds a few files; a save chooser can be answered without its window.
class QtPromptsAtHome : public QtPromptRunner {
public:
    QtPromptsAtHome() { qputenv("HOME", QByteArray::fromStdString(home.path())); }
    ~QtPromptsAtHome() override { qputenv("HOME", previousHome_); }
    QString homePath() const { return QDir::cleanPath(QString::fromStdString(home.path())); }

    pilotdeck::test::TempFolder home;
    // When set, the save chooser answers this name (relative to home) under its first filter.
    QString answeredSaveName;

protected:
    FileChoice askSaveFile(const FilePrompt& prompt) override
    {
        if (answeredSaveName.isEmpty()) return QtPromptRunner::askSaveFile(prompt);
        return {homePath() + "/" + answeredSaveName, prompt.filter.section(";;", 0, 0)};
    }

private:
    const QByteArray previousHome_ = qgetenv("HOME");
};

// Runs act on the modal window of type T once the code under test has opened
// it and ready(window) holds; act must close it. After the deadline any modal
// window is rejected and the test fails.
template <class T>
void whenModal(std::function<bool(T&)> ready, std::function<void(T&)> act)
{
    auto* poll = new QTimer;
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    QObject::connect(poll, &QTimer::timeout, [poll, elapsed, ready, act] {
        auto* shown = qobject_cast<T*>(QApplication::activeModalWidget());
        if (shown != nullptr && ready(*shown)) {
            poll->stop();
            poll->deleteLater();
            act(*shown);
        } else if (elapsed->elapsed() > 10000) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no ready modal window";
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
        }
    });
    poll->start(20);
}

class ConfigFileDialogScreenshotTest : public ConfigFormScreenshotTest {
protected:
    ConfigFileDialogScreenshotTest()
    {
        for (const char* name : {"robot-a.krconf", "robot-b.krconf", "notes.txt"})
            pilotdeck::test::writeFileBytes(qt->home.file(name), "{}\n");
        QDir(qt->homePath()).mkdir("maps");
        previous_ = PromptRunner::install(qt);
    }
    ~ConfigFileDialogScreenshotTest() override { PromptRunner::install(previous_); }

    ProgramStyleSheet style;
    boost::shared_ptr<QtPromptsAtHome> qt = boost::make_shared<QtPromptsAtHome>();

private:
    boost::shared_ptr<PromptRunner> previous_;
};

TEST_F(ConfigFileDialogScreenshotTest, save_to_file_opens_at_home_under_the_filter_and_a_bare_name_gets_the_extension)
{
    open();
    form->showConfigDocument(realisticConfig(), true);
    form->show();
    whenModal<QFileDialog>(
        [](QFileDialog& dialog) {
            // The folder's rows come from a worker thread: both files and the folder are listed.
            const auto* list = dialog.findChild<QAbstractItemView*>("listView");
            return list != nullptr && list->model()->rowCount(list->rootIndex()) >= 3;
        },
        [this](QFileDialog& dialog) {
            EXPECT_EQ(QDir::cleanPath(dialog.directory().absolutePath()), qt->homePath());
            EXPECT_EQ(dialog.selectedNameFilter(), "Kairon Configuration (*.krconf)");
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText("cfg1");
            shoot(dialog, "config_tool_save_dialog_at_home");
            // As the Save button: QFileDialog takes the name, and its suffix, in accept().
            static_cast<QDialog&>(dialog).accept();
        });
    child<QToolButton>("btnSaveToFile").click();
    EXPECT_TRUE(QFile::exists(qt->homePath() + "/cfg1.krconf"));
    EXPECT_FALSE(QFile::exists(qt->homePath() + "/cfg1"));
}

// Saved under a bare name and opened under it through Qt's own dialog, which
// lists the file with its size, type and date whole and draws its tool icons
// under the tool's own style sheet.
TEST_F(ConfigFileDialogScreenshotTest, load_cfg1_lists_its_columns_whole_with_drawn_icons_and_opens_cfg1_krconf)
{
    open();
    form->showConfigDocument(realisticConfig(), true);
    child<QLineEdit>("lnedtMotionPlanRobotLineSpeed").setText("0.6");
    form->show();
    qt->answeredSaveName = "cfg1";
    child<QToolButton>("btnSaveToFile").click();
    ASSERT_TRUE(QFile::exists(qt->homePath() + "/cfg1.krconf"));
    child<QLineEdit>("lnedtMotionPlanRobotLineSpeed").setText("0.1");

    std::vector<std::string> cut;
    std::map<std::string, int> iconWidths;
    bool openTakesIt = false;
    whenModal<QFileDialog>(
        [](QFileDialog& dialog) {
            // Rows and their sizes and dates come from worker threads.
            const auto* view = dialog.findChild<QTreeView*>("treeView");
            const QModelIndex row = view->model()->index(0, 3, view->rootIndex());
            return view->model()->rowCount(view->rootIndex()) >= 4 && !row.data().toString().isEmpty();
        },
        [&](QFileDialog& dialog) {
            static_cast<void>(QTest::qWaitFor([&] { return cutColumns(dialog).empty(); }, 5000));
            cut = cutColumns(dialog);
            iconWidths = toolIconWidths(dialog);
            QTest::keyClicks(dialog.findChild<QLineEdit*>("fileNameEdit"), "cfg1");
            QApplication::processEvents();
            shoot(dialog, "config_tool_load_dialog_at_home");
            QPushButton* openButton = dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open);
            openTakesIt = openButton->isEnabled();
            if (openTakesIt)
                openButton->click();
            else
                dialog.reject();
        });
    child<QToolButton>("btnLoadFromFile").click();
    EXPECT_THAT(cut, testing::IsEmpty());
    EXPECT_EQ(iconWidths.size(), 6u);
    for (const auto& [button, width] : iconWidths) EXPECT_GE(width, 12) << button;
    EXPECT_TRUE(openTakesIt);
    EXPECT_EQ(child<QLineEdit>("lnedtMotionPlanRobotLineSpeed").text(), "0.6");
}

TEST_F(ConfigFileDialogScreenshotTest, a_failed_save_shows_its_text_with_the_path_and_the_reason_behind_details)
{
    open();
    form->showConfigDocument(realisticConfig(), true);
    form->show();
    qt->answeredSaveName = "gone/cfg1";
    whenModal<QMessageBox>(
        [](QMessageBox&) { return true; },
        [this](QMessageBox& box) {
            EXPECT_EQ(box.text(), "failed to save config file\nFile: " + qt->homePath() + "/gone/cfg1.krconf\nThe folder " +
                                      qt->homePath() + "/gone does not exist.");
            EXPECT_EQ(box.detailedText(), qt->homePath() + "/gone/cfg1.krconf: No such file or directory");
            for (QPushButton* button : box.findChildren<QPushButton*>()) {
                if (button->text().startsWith("Show Details")) button->click();
            }
            QCoreApplication::processEvents();
            shoot(box, "config_tool_failed_save_details");
            box.button(QMessageBox::Ok)->click();
        });
    child<QToolButton>("btnSaveToFile").click();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
