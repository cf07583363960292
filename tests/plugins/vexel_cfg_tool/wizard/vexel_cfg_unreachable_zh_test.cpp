// A device address that no transfer can reach, as a 中文 operator mistypes
// it: a scheme no transfer speaks and a port past the last one. Neither
// leaves the machine.
#include "plugins/vexel_cfg_tool/tool_run_fixture.h"

#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/plugin_library_fixture.h"
#include "support/fake_robot.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_host_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_init_form.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_mode_selection_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_reference_load_widget.h"

#include <QLineEdit>
#include <QTest>

#include <string>

namespace vemo::kairon::pilot_deck {
namespace {

class VexelCfgUnreachableZhTest : public test::ToolRunFixture {
protected:
    // The program's own and the tool's, as the program loads them.
    test::ChineseTranslators chinese_{pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.vexel_cfg_tool"};
};

TEST_F(VexelCfgUnreachableZhTest, an_address_no_transfer_reaches_is_said_in_chinese_with_the_address)
{
    ASSERT_TRUE(chinese_.loaded());
    const std::string port = std::to_string(pilotdeck::test::FakeRobot::unusedPort());
    const std::string addresses[] = {"htp://127.0.0.1:" + port, "http://127.0.0.1:99999"};
    VexelCfgInitForm& form = openAtModeStep();
    form.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        const size_t before = prompts->boxes().size();
        form.referenceLoad().onBtnLoadFromDeviceClicked_();
        form.host().addressEdit().setText(QString::fromStdString(address));
        form.host().onBtnConfirmClicked_();
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->boxes().size() > before; }, waitMs));
        const MessageBoxPrompt& box = prompts->boxes().back();
        EXPECT_EQ(box.title.toStdString(), "错误");
        EXPECT_EQ(box.text.toStdString(), "失败。\n无法访问地址 " + address + "。");
    }
    EXPECT_FALSE(test::saveBoxPicture(prompts->boxes().front(), "vexelcfg_zh_unreachable_address_box").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
