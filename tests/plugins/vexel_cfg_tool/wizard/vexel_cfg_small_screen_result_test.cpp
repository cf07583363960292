// The device tool's wizard on a 1024 x 768 screen after a read the device
// answers too late, in English and in 中文: the page keeps to the screen, and
// the result the step leaves behind the warning lies inside it, whole or with
// its whole text as its tool tip. Pictures: vexelcfg_<language>_read_late_result_*.png.
#include "plugins/vexel_cfg_tool/tool_run_fixture.h"

#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/cut_texts.h"
#include "support/app/plugin_library_fixture.h"
#include "support/app/qt_printers.h"
#include "support/app/screen_picture.h"
#include "support/app/screenshot.h"
#include "support/simulated_device/simulated_device.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_connecting_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_host_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_init_form.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_mode_selection_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_reference_load_widget.h"

#include <QLabel>
#include <QLineEdit>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

// Serves three uses: the size the form is given, the bounds the result is checked against, and the
// canvas of both pictures.
const QSize smallScreenOfTheResult(1024, 768);

// One run of the test: the name ends up in the picture names and in the test's own name, the flag
// decides whether translators are loaded.
struct ResultLanguage {
    const char* name;
    bool chinese;
};

class VexelCfgSmallScreenResultTest : public test::ToolRunFixture,
                                      public ::testing::WithParamInterface<ResultLanguage> {
protected:
    test::ProgramStyleSheet style;
};

// Searches children at any depth and compares the label's whole text, so a label holding a
// shortened copy does not count. The first match wins; null when none matches.
QLabel* labelShowing(QWidget& page, const QString& text)
{
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->text() == text) return label;
    return nullptr;
}

TEST_P(VexelCfgSmallScreenResultTest, the_result_of_a_late_read_lies_inside_the_page_whole_or_with_its_text_as_tool_tip)
{
    const ResultLanguage& language = GetParam();
    // Stays empty in the English run. The Chinese run fills it before the form opens, so that
    // texts set while the form is built are already translated, and it lives until the test ends.
    std::optional<test::ChineseTranslators> chinese;
    if (language.chinese) {
        chinese.emplace(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.vexel_cfg_tool");
        ASSERT_TRUE(chinese->loaded());
    }
    const auto presence = pilotdeck::test::serveSimulatedDevice(robot);
    // The answer has to come later than the deadline set next; otherwise the read would succeed
    // and leave no warning to look at.
    presence->answerAfter(std::chrono::seconds(5));
    setDeviceDeadline(300);
    VexelCfgInitForm& form = openAtModeStep();
    form.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
    form.referenceLoad().onBtnLoadFromDeviceClicked_();
    form.host().addressEdit().setText(QString::fromStdString(deviceAddress()));
    form.resize(smallScreenOfTheResult);
    form.show();
    const QRect screen(QPoint(0, 0), smallScreenOfTheResult);
    QString text;
    QString toolTip;
    QRect place;
    std::vector<std::string> cut;
    bool found = false;
    // Set before the confirm click, since the box may come up during that call. What it measures
    // is copied into the locals above, so the checks after the wait do not depend on the label
    // still being there.
    prompts->onBox([&](const MessageBoxPrompt& box) {
        settle();
        QLabel* result = labelShowing(form.connecting(), form.connecting().statusText());
        found = result != nullptr;
        if (!found) return;
        text = result->text();
        toolTip = result->toolTip();
        // A label's own position is relative to its parent, so its corner is mapped to the form
        // first. At (20, 700) and 400 x 40 it ends at y 739 and fits; at y 740 it would end at
        // 779, below the last row, 767.
        place = QRect(result->mapTo(&form, QPoint(0, 0)), result->size());
        cut = test::cutTextsOf(*result);
        const std::string picture = std::string("vexelcfg_") + language.name + "_read_late_result_1024x768";
        EXPECT_FALSE(test::saveScreenPicture(smallScreenOfTheResult, {{&form, screen}}, picture).empty());
        EXPECT_FALSE(test::saveBoxOverWindow(box, &form, screen, smallScreenOfTheResult, picture + "_box").empty());
    });
    form.host().onBtnConfirmClicked_();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->boxes().empty(); }, waitMs));
    ASSERT_TRUE(found);
    EXPECT_EQ(text.toStdString(), prompts->boxes().back().text.toStdString());
    // The size asked for is not always the size had: a form whose contents need 1100 pixels in
    // width stays that wide after the resize, and fails here.
    EXPECT_TRUE(screen.contains(QRect(QPoint(0, 0), form.size()))) << form.size();
    EXPECT_TRUE(screen.contains(place)) << place << " for " << text.toStdString();
    // A cut text is accepted only with the full text as tool tip; an uncut one needs none.
    if (!cut.empty()) {
        EXPECT_EQ(toolTip.toStdString(), text.toStdString()) << cut.front();
    }
}

// The generator makes the cases end in /en and /zh, so the names must be unique and free of spaces
// or dashes.
INSTANTIATE_TEST_SUITE_P(Languages, VexelCfgSmallScreenResultTest,
                         ::testing::Values(ResultLanguage{"en", false}, ResultLanguage{"zh", true}),
                         [](const ::testing::TestParamInfo<ResultLanguage>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vemo::kairon::pilot_deck
