// The advanced form's upload to a device that takes it and answers after the
// deadline, as a 中文 operator on a 1024 x 768 screen reads its progress
// panel: the program's own panel, given the texts the tool gave the main
// service. Picture: vexelcfg_zh_adv_upload_late_panel_1024x768.png.
#include "plugins/vexel_cfg_tool/tool_run_fixture.h"

#include "support/app/chinese_translators.h"
#include "support/app/plugin_library_fixture.h"
#include "support/app/screen_picture.h"
#include "support/app/screenshot.h"
#include "support/simulated_device/simulated_device.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_tool_adv_form.h"
#include "widgets/progress_widget.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

#include <chrono>

namespace vemo::kairon::pilot_deck {
namespace {

// Adds the program's style sheet and the Chinese translations to the tool's run fixture. Both are
// members, so they are constructed before the test body opens the form and builds the panel.
class VexelCfgUploadLatePanelTest : public test::ToolRunFixture {
protected:
    test::ProgramStyleSheet style;
    test::ChineseTranslators chinese{pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.vexel_cfg_tool"};
};

TEST_F(VexelCfgUploadLatePanelTest, an_upload_answered_after_the_deadline_ends_its_panel_in_a_warning)
{
    // The texts compared below are Chinese, so without the translations there is no point in going
    // on.
    ASSERT_TRUE(chinese.loaded());
    const auto presence = pilotdeck::test::serveSimulatedDevice(robot);
    // Five seconds is far past the deadline of 300 ms set next. Only uploads are delayed, because
    // a late answer to the connection check would time out first.
    presence->answerAfter(std::chrono::seconds(5), /*uploadsOnly=*/true);
    setDeviceDeadline(300);
    pilotdeck::test::TempFolder folder;
    VexelCfgToolAdvForm* form = openAdvancedFromFile(folder);
    ASSERT_NE(form, nullptr);
    const QString address = QString::fromStdString(deviceAddress());
    // Set before the click, because the click leads to the address dialog.
    prompts->actOnDialog([address](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("lnedtHost")->setText(address);
        return int(QDialog::Accepted);
    });
    form->uploadButton().click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->journalOf("setProgressWarning").empty(); }, waitMs));
    const std::string said =
        "失败。\n" + deviceAddress() + " 处的设备未及时响应，更改可能仍会生效：请重新读取设备以确认。";
    const std::vector<std::string> journal = main->journal();
    ASSERT_GE(journal.size(), 3u);
    // Calls made on the way to the upload do not matter here; the size check above keeps end() - 3
    // in range.
    EXPECT_THAT(std::vector<std::string>(journal.end() - 3, journal.end()),
                ::testing::ElementsAre("showProgressWidget 上传配置", "setProgressStatus 正在上传。",
                                       "setProgressWarning " + said));
    EXPECT_TRUE(prompts->boxes().empty());

    const QSize screen(1024, 768);
    form->resize(screen);
    form->show();
    // A real panel gets the title, status and warning just found in the journal, its slots being
    // called directly.
    ProgressWidget panel(QString::fromUtf8("上传配置"), form, true, true, 1.0);
    panel.setMinimumSize(300, 200);
    panel.onStatusChanged_(QString::fromUtf8("正在上传。"));
    panel.onProgressWidgetWarning_(QString::fromStdString(said));
    EXPECT_EQ(panel.resultText().toStdString(), said);
    EXPECT_TRUE(panel.confirmShown());
    panel.adjustSize();
    panel.show();
    QCoreApplication::processEvents();
    // Worked out after adjustSize, so the final size is centred: a panel of 300 x 200 would start
    // at (362, 284).
    const QRect frame(QPoint((screen.width() - panel.width()) / 2, (screen.height() - panel.height()) / 2),
                      panel.size());
    EXPECT_FALSE(test::saveScreenPicture(screen, {{form, QRect(QPoint(0, 0), screen)}, {&panel, frame}},
                                         "vexelcfg_zh_adv_upload_late_panel_1024x768")
                     .empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
