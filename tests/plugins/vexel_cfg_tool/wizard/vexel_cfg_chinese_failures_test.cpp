// The device tool as a 中文 operator on a 1024 x 768 screen meets its
// failures: the device gone while the wizard reads it, an address that cannot
// be reached, an upload the device takes and cuts off, a device that answers
// too late, no device at all, a configuration or a tool file that is not JSON,
// and Qt's open dialog over the wizard beside the program's other file
// dialogs. Pictures: vexelcfg_zh_*.png.
#include "plugins/vexel_cfg_tool/tool_run_fixture.h"

#include "host_api/widgets/file_chooser_dialog.h"
#include "host_api/widgets/qt_prompt_runner.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/plugin_library_fixture.h"
#include "support/app/screen_picture.h"
#include "support/app/screenshot.h"
#include "support/fake_robot.h"
#include "support/simulated_device/simulated_device.h"
#include "support/temp_folder.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_tool_adv_form.h"
#include "vexel_cfg_tool/agent/vexel_cfg_device_agent.h"
#include "vexel_cfg_tool/forms/vexel_cfg_batch_upload_form.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_connecting_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_host_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_init_form.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_mode_selection_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_model_select_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_reference_load_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <boost/make_shared.hpp>

#include <fstream>

namespace vemo::kairon::pilot_deck {
namespace {

const QSize smallScreen(1024, 768);

class VexelCfgChineseFailuresTest : public test::ToolRunFixture {
protected:
    VexelCfgChineseFailuresTest() { EXPECT_TRUE(chinese_.loaded()); }

    // The window as the small screen shows it, from its top left corner.
    static void pictureOnSmallScreen(QWidget& window, const std::string& name)
    {
        window.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(test::saveScreenPicture(smallScreen, {{&window, QRect(QPoint(0, 0), window.size())}}, name).empty());
    }
    const MessageBoxPrompt& lastBox() const { return prompts->boxes().back(); }
    // The batch form with a tool file (max_speed 0.4) from folder chosen and the device's address typed.
    VexelCfgBatchUploadForm& openBatchFormAddressed(const pilotdeck::test::TempFolder& folder)
    {
        openAtModeStep().modeSelection().onBtnCfgWorkModeUploadClicked_();
        VexelCfgBatchUploadForm& form = *controller()->batchUploadForm();
        VexelCfgToolFile file;
        file.baseSystemCfg["mode_type"] = 0;
        file.kaironCustomizedCfg["motion"]["max_speed"] = 0.4;
        file.selectedModelType = 0;
        const QString path = QString::fromStdString(folder.path() + "/lab.vexel_cfg_dat");
        EXPECT_EQ(saveVexelToolFile(file, path), "");
        prompts->chooseFile({path, {}});
        form.onBtnSelCfgFileClicked();
        form.addressEdit().setText(QString::fromStdString(deviceAddress()));
        return form;
    }

    test::ProgramStyleSheet style;
    // The program's own and the tool's, as the program loads them.
    test::ChineseTranslators chinese_{pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.vexel_cfg_tool"};
};

TEST_F(VexelCfgChineseFailuresTest, the_device_gone_while_the_wizard_reads_it)
{
    VexelCfgInitForm& form = openAtModeStep();
    form.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
    form.referenceLoad().onBtnLoadFromDeviceClicked_();
    const std::string gone = "http://127.0.0.1:" + std::to_string(pilotdeck::test::FakeRobot::unusedPort());
    form.host().addressEdit().setText(QString::fromStdString(gone));
    form.host().onBtnConfirmClicked_();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, waitMs));
    EXPECT_EQ(lastBox().title.toStdString(), "错误");
    EXPECT_EQ(lastBox().text.toStdString(), "失败。\n" + gone + " 处没有服务在监听。");
    EXPECT_EQ(lastBox().detailedText.toStdString(), gone + ": Couldn't connect to server");
    EXPECT_FALSE(test::saveBoxPicture(lastBox(), "vexelcfg_zh_device_gone_box").empty());
    pictureOnSmallScreen(form, "vexelcfg_zh_device_gone_wizard_1024x768");
}

// An address typed with a port no device can have.
TEST_F(VexelCfgChineseFailuresTest, an_address_that_cannot_be_reached_is_named)
{
    VexelCfgInitForm& form = openAtModeStep();
    form.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
    form.referenceLoad().onBtnLoadFromDeviceClicked_();
    const std::string unreachable = "http://127.0.0.1:99999";
    form.host().addressEdit().setText(QString::fromStdString(unreachable));
    form.host().onBtnConfirmClicked_();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, waitMs));
    EXPECT_EQ(lastBox().title.toStdString(), "错误");
    EXPECT_EQ(lastBox().text.toStdString(), "失败。\n无法访问地址 " + unreachable + "。");
    EXPECT_TRUE(lastBox().detailedText.startsWith(QString::fromStdString(unreachable + ": URL using bad")))
        << lastBox().detailedText.toStdString();
    form.resize(smallScreen);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(test::saveBoxOverWindow(lastBox(), &form, QRect(QPoint(0, 0), smallScreen), smallScreen,
                                         "vexelcfg_zh_address_unreachable_1024x768")
                     .empty());
}

// A device that takes the upload and closes before it answers may run the new
// configuration: said as unknown after the form's failed text, the attempt's
// time stopped at the result however long the box stays up.
TEST_F(VexelCfgChineseFailuresTest, an_upload_taken_and_then_cut_off_is_said_as_unknown_with_its_time_stopped)
{
    const auto presence = pilotdeck::test::serveSimulatedDevice(robot);
    pilotdeck::test::TempFolder folder;
    VexelCfgBatchUploadForm& form = openBatchFormAddressed(folder);
    ASSERT_TRUE(prompts->boxes().empty()) << lastBox().text.toStdString();
    const QString address = form.addressEdit().text();
    presence->closeAfterTaking(/*uploadsOnly=*/true);
    const int tick = controller()->timing().elapsedTickMs;
    QString timeAtBox;
    QString timeLater;
    form.resize(smallScreen);
    form.show();
    prompts->onBox([&](const MessageBoxPrompt& box) {
        timeAtBox = form.elapsedText();
        now += 43000;
        QTest::qWait(3 * tick);  // three of the counter's ticks, had it gone on
        timeLater = form.elapsedText();
        EXPECT_FALSE(test::saveBoxOverWindow(box, &form, QRect(QPoint(0, 0), smallScreen), smallScreen,
                                             "vexelcfg_zh_upload_cut_off_unknown_1024x768")
                         .empty());
    });
    form.uploadButton().click();
    now = 34000;
    form.showElapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, waitMs));
    const QString said =
        QString::fromUtf8("上传到 %1，失败。\n%1 处的设备在响应前关闭了连接，更改可能仍会生效：请重新读取设备以确认。")
            .arg(address);
    EXPECT_EQ(lastBox().icon, QMessageBox::Warning);
    EXPECT_EQ(lastBox().title.toStdString(), "警告");
    EXPECT_EQ(lastBox().text, said);
    EXPECT_EQ(form.statusText(), said);
    EXPECT_TRUE(lastBox().detailedText.startsWith("Server returned nothing")) << lastBox().detailedText.toStdString();
    EXPECT_EQ(timeAtBox.toStdString(), "34 秒");
    EXPECT_EQ(timeLater.toStdString(), "34 秒");
    // The device took what it did not answer.
    EXPECT_NE(robot.requests().back().body.find("\"max_speed\":0.4"), std::string::npos) << robot.requests().back().body;
    EXPECT_FALSE(test::saveBoxPicture(lastBox(), "vexelcfg_zh_upload_cut_off_box").empty());
}

// An upload to an address where nothing listens never reached a device: it failed.
TEST_F(VexelCfgChineseFailuresTest, an_upload_to_no_device_at_the_port_is_said_as_failed)
{
    pilotdeck::test::TempFolder folder;
    VexelCfgBatchUploadForm& form = openBatchFormAddressed(folder);
    const std::string nobody = "http://127.0.0.1:" + std::to_string(pilotdeck::test::FakeRobot::unusedPort());
    form.addressEdit().setText(QString::fromStdString(nobody));
    form.uploadButton().click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, waitMs));
    EXPECT_EQ(lastBox().icon, QMessageBox::Critical);
    EXPECT_EQ(lastBox().title.toStdString(), "错误");
    EXPECT_EQ(lastBox().text.toStdString(), "连接 " + nobody + "，失败。\n" + nobody + " 处没有服务在监听。");
    EXPECT_EQ(form.statusText(), lastBox().text);
}

// The operation's own sentence first, then the file, then which kind; the
// reader's words behind the details.
TEST_F(VexelCfgChineseFailuresTest, a_tool_file_that_does_not_load_is_named_under_its_own_sentence)
{
    pilotdeck::test::TempFolder folder;
    const std::string bad = folder.path() + "/bad.vexel_cfg_dat";
    std::ofstream(bad) << "{ not json";
    const std::string odd = folder.path() + "/odd.vexel_cfg_dat";
    std::ofstream(odd) << R"({"selected_vexel_model_type": 77})";
    const std::string missing = folder.path() + "/gone.vexel_cfg_dat";
    const struct {
        std::string path;
        std::string text;
        std::string details;
    } rows[] = {
        {missing, "无法打开文件\n文件：" + missing + "\n该文件不存在。", missing + ": failed to open file"},
        {bad, "文件内容不是有效的 JSON。\n文件：" + bad, bad + ": * Line 1, Column 3"},
        {odd, "所选型号类型 ID 无效。\n文件：" + odd, odd},
    };
    VexelCfgInitForm& form = openAtModeStep();
    form.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        prompts->chooseFile({QString::fromStdString(row.path), {}});
        form.referenceLoad().onBtnLoadFromFileClicked_();
        ASSERT_FALSE(prompts->boxes().empty());
        EXPECT_EQ(lastBox().title.toStdString(), "错误");
        EXPECT_EQ(lastBox().text.toStdString(), row.text);
        EXPECT_TRUE(lastBox().detailedText.startsWith(QString::fromStdString(row.details)))
            << lastBox().detailedText.toStdString();
    }
    EXPECT_FALSE(test::saveBoxPicture(prompts->boxes()[1], "vexelcfg_zh_tool_file_not_json_box").empty());
    form.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(test::saveBoxOverWindow(prompts->boxes()[0], &form, QRect(QPoint(0, 0), form.size()), smallScreen,
                                         "vexelcfg_zh_tool_file_missing_1024x768")
                     .empty());
}

// A save that fails keeps the operation's sentence first, then the file, then
// what the operator can do about it; the system's words behind the details.
TEST_F(VexelCfgChineseFailuresTest, a_tool_file_saved_into_a_missing_folder_says_so)
{
    pilotdeck::test::TempFolder folder;
    VexelCfgToolAdvForm* form = openAdvancedFromFile(folder);
    ASSERT_NE(form, nullptr);
    const std::string target = folder.path() + "/gone/lab.vexel_cfg_dat";
    prompts->chooseFile({QString::fromStdString(target), {}});
    form->exportButton().click();
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(lastBox().title.toStdString(), "错误");
    EXPECT_EQ(lastBox().text.toStdString(),
              "保存到文件失败。\n文件：" + target + "\n文件夹 " + folder.path() + "/gone 不存在。");
    EXPECT_EQ(lastBox().detailedText.toStdString(), target + ": No such file or directory");
    form->resize(smallScreen);
    form->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(test::saveBoxOverWindow(lastBox(), form, QRect(QPoint(0, 0), smallScreen), smallScreen,
                                         "vexelcfg_zh_tool_file_save_missing_folder_1024x768")
                     .empty());
}

// A device that takes a request and answers after the deadline may have done
// it: after the failed text the windows warn and say what to do.
TEST_F(VexelCfgChineseFailuresTest, a_read_answered_after_the_deadline_is_a_warning_to_read_again)
{
    const auto presence = pilotdeck::test::serveSimulatedDevice(robot);
    presence->answerAfter(std::chrono::seconds(5));
    setDeviceDeadline(300);
    const QString address = QString::fromStdString(deviceAddress());
    VexelCfgInitForm& form = openAtModeStep();
    form.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
    form.referenceLoad().onBtnLoadFromDeviceClicked_();
    form.host().addressEdit().setText(address);
    const int tick = controller()->timing().elapsedTickMs;
    QString stepAtBox;
    QString timeAtBox;
    QString timeLater;
    form.resize(smallScreen);
    form.show();
    prompts->onBox([&](const MessageBoxPrompt& box) {
        stepAtBox = form.connecting().statusText();
        timeAtBox = form.connecting().elapsedText();
        now += 60000;
        QTest::qWait(3 * tick);  // three of the counter's ticks, had it gone on
        timeLater = form.connecting().elapsedText();
        // The box hides the time: the wizard alone as well.
        pictureOnSmallScreen(form, "vexelcfg_zh_read_late_wizard_behind_box_1024x768");
        EXPECT_FALSE(test::saveBoxOverWindow(box, &form, QRect(QPoint(0, 0), smallScreen), smallScreen,
                                             "vexelcfg_zh_read_late_wizard_1024x768")
                         .empty());
    });
    form.host().onBtnConfirmClicked_();
    now = 77000;
    form.connecting().showElapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, waitMs));
    const QString said = QString::fromUtf8("失败。\n%1 处的设备未及时响应。请重新读取设备。").arg(address);
    EXPECT_EQ(lastBox().icon, QMessageBox::Warning);
    EXPECT_EQ(lastBox().title.toStdString(), "警告");
    EXPECT_EQ(lastBox().text, said);
    EXPECT_TRUE(lastBox().detailedText.endsWith("Timeout was reached")) << lastBox().detailedText.toStdString();
    // Behind the box the step's words and its time end with the result.
    EXPECT_EQ(stepAtBox, said);
    EXPECT_EQ(timeAtBox.toStdString(), "1 分 17 秒");
    EXPECT_EQ(timeLater.toStdString(), "1 分 17 秒");
    EXPECT_FALSE(test::saveBoxPicture(lastBox(), "vexelcfg_zh_read_late_box").empty());
}

TEST_F(VexelCfgChineseFailuresTest, an_upload_answered_after_the_deadline_may_have_been_taken)
{
    const auto presence = pilotdeck::test::serveSimulatedDevice(robot);
    presence->answerAfter(std::chrono::seconds(5), /*uploadsOnly=*/true);
    setDeviceDeadline(300);
    pilotdeck::test::TempFolder folder;
    VexelCfgBatchUploadForm& form = openBatchFormAddressed(folder);
    ASSERT_TRUE(prompts->boxes().empty()) << lastBox().text.toStdString();
    const QString address = form.addressEdit().text();
    form.uploadButton().click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, waitMs));
    const QString said =
        QString::fromUtf8("上传到 %1，失败。\n%1 处的设备未及时响应，更改可能仍会生效：请重新读取设备以确认。").arg(address);
    EXPECT_EQ(lastBox().icon, QMessageBox::Warning);
    EXPECT_EQ(lastBox().title.toStdString(), "警告");
    EXPECT_EQ(lastBox().text, said);
    EXPECT_EQ(form.statusText(), said);
    // The device took the upload it answered late.
    EXPECT_NE(robot.requests().back().body.find("\"max_speed\":0.4"), std::string::npos) << robot.requests().back().body;
    EXPECT_FALSE(test::saveBoxPicture(lastBox(), "vexelcfg_zh_upload_late_box").empty());
    pictureOnSmallScreen(form, "vexelcfg_zh_upload_late_form_1024x768");
}

// The device agent's own refusal and its read of a configuration that is no
// JSON, each naming what is missing or what failed.
TEST_F(VexelCfgChineseFailuresTest, the_agent_names_the_missing_device_and_the_configuration_that_is_not_json)
{
    const auto presence = pilotdeck::test::serveSimulatedDevice(robot, "<html>busy</html>");
    openAtModeStep();
    VexelCfgDeviceAgent& agent = *controller()->deviceAgent();
    agent.getConfig(nullptr, true);
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(lastBox().title.toStdString(), "错误");
    EXPECT_EQ(lastBox().text.toStdString(), "未找到 Vexel 设备！\n未连接设备：请先按地址连接设备。");
    EXPECT_FALSE(test::saveBoxPicture(lastBox(), "vexelcfg_zh_no_device_box").empty());

    agent.getHostInfo(nullptr, QString::fromStdString(deviceAddress()), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return agent.hasHost(); }, waitMs));
    agent.getConfig(nullptr, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->journalOf("setProgressError").empty(); }, waitMs));
    EXPECT_EQ(main->journalOf("setProgressError").back(),
              "setProgressError 失败。\n" + deviceAddress() + " 处的设备发送的配置不是 JSON 格式。");
    EXPECT_EQ(agent.failureReason().rfind("* Line 1, Column 1", 0), 0u) << agent.failureReason();
}

// A device whose configuration is of a model the tool does not know: the
// sentence, then the device it came from.
TEST_F(VexelCfgChineseFailuresTest, a_device_of_an_unknown_model_is_named_under_the_sentence)
{
    const auto presence = pilotdeck::test::serveSimulatedDevice(robot, R"({"base": {"system": {"mode_type": 9}}})");
    VexelCfgInitForm& form = openAtModeStep();
    form.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
    form.referenceLoad().onBtnLoadFromDeviceClicked_();
    form.host().addressEdit().setText(QString::fromStdString(deviceAddress()));
    form.host().onBtnConfirmClicked_();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, waitMs));
    EXPECT_EQ(lastBox().title.toStdString(), "错误");
    EXPECT_EQ(lastBox().text.toStdString(), "未找到设备的型号类型 ID。\n设备：" + deviceAddress());
    EXPECT_FALSE(test::saveBoxPicture(lastBox(), "vexelcfg_zh_unknown_model_device_box").empty());
}

// Each of the three files written beside the tool file, refused in turn.
TEST_F(VexelCfgChineseFailuresTest, each_side_file_that_cannot_be_written_is_named_under_its_sentence)
{
    pilotdeck::test::TempFolder folder;
    VexelCfgToolAdvForm* form = openAdvancedFromFile(folder);
    ASSERT_NE(form, nullptr);
    const std::pair<const char*, std::string> rows[] = {
        {".vexel_base_user_cfg", "保存基础用户配置文件失败。"},
        {".vexel_kr_custom_cfg", "保存 Kairon 定制配置文件失败。"},
        {".vexel_agent_custom_cfg", "保存代理定制配置文件失败。"},
    };
    for (const auto& [suffix, sentence] : rows) {
        SCOPED_TRACE(suffix);
        pilotdeck::test::TempFolder into;
        const std::string blocked = into.path() + "/lab" + suffix;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(blocked)));
        const std::size_t before = prompts->boxes().size();
        prompts->chooseFile({QString::fromStdString(into.path() + "/lab.vexel_cfg_dat"), {}});
        form->exportButton().click();
        ASSERT_EQ(prompts->boxes().size(), before + 1);
        EXPECT_EQ(lastBox().title.toStdString(), "错误");
        EXPECT_EQ(lastBox().text.toStdString(), sentence + "\n文件：" + blocked);
        EXPECT_TRUE(lastBox().detailedText.startsWith(QString::fromStdString(blocked + ": ")))
            << lastBox().detailedText.toStdString();
    }
    form->resize(smallScreen);
    form->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(test::saveBoxOverWindow(lastBox(), form, QRect(QPoint(0, 0), smallScreen), smallScreen,
                                         "vexelcfg_zh_side_file_refused_1024x768")
                     .empty());
}

// What a file dialog shows of its texts: the labels' font, and whether the
// file type reads whole.
struct DialogLook {
    QString labelFamily;
    qreal labelPoints = 0;
    QString fileType;
    int fileTypeNeeds = 0;
    int fileTypeHas = 0;
};

DialogLook lookOf(QFileDialog& dialog)
{
    DialogLook look;
    if (const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))) {
        look.labelFamily = label->font().family();
        look.labelPoints = label->font().pointSizeF();
    }
    if (const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        look.fileType = types->currentText();
        look.fileTypeNeeds = types->sizeHint().width();
        look.fileTypeHas = types->width();
    }
    return look;
}

TEST_F(VexelCfgChineseFailuresTest, the_load_dialog_looks_like_the_programs_other_file_dialogs)
{
    // Another file dialog of the program, over a window of the program's own look.
    QWidget programWindow;
    programWindow.show();
    FileChooserDialog other(homeFilePrompt(&programWindow, QStringLiteral("Open Map"), QStringLiteral("Maps (*.nvcm)")),
                            QFileDialog::AcceptOpen);
    other.show();
    QCoreApplication::processEvents();
    const DialogLook expected = lookOf(other);
    other.hide();
    ASSERT_GT(expected.labelPoints, 0);

    VexelCfgInitForm& form = openAtModeStep();
    form.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
    form.show();
    const auto previous = PromptRunner::install(boost::make_shared<QtPromptRunner>());
    bool shown = false;
    DialogLook seen;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || shown)
            return;
        shown = true;
        QCoreApplication::processEvents();
        seen = lookOf(*dialog);
        const QRect frame((smallScreen.width() - dialog->width()) / 2, (smallScreen.height() - dialog->height()) / 2,
                          dialog->width(), dialog->height());
        EXPECT_FALSE(test::saveScreenPicture(smallScreen, {{&form, QRect(QPoint(0, 0), form.size())}, {dialog, frame}},
                                             "vexelcfg_zh_load_dialog_1024x768")
                         .empty());
        dialog->reject();
    });
    user.start(10);
    form.referenceLoad().onBtnLoadFromFileClicked_();
    PromptRunner::install(previous);
    ASSERT_TRUE(shown);
    EXPECT_EQ(seen.labelFamily, expected.labelFamily);
    EXPECT_EQ(seen.labelPoints, expected.labelPoints);
    EXPECT_EQ(seen.fileType, vexelToolFileFilter());
    EXPECT_GE(seen.fileTypeHas, seen.fileTypeNeeds) << seen.fileType.toStdString();
}

} // namespace
} // namespace vemo::kairon::pilot_deck
