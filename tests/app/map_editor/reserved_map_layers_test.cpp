/*
 * Checks how map layers chosen in a dialog survive a reset, and how that dialog reads in Chinese.
 * The first test asks three times, each with an answer queued beforehand, and then resets two
 * copies of one scene to tell kept layers from cleared ones. The second builds the real dialog
 * over an open editor form, compares its texts and saves a picture of both.
 */
#include "map_editor/reserved_map_layers.h"

#include "form_fixture.h"

#include "map_editor/nrvn_reset_map_layers_dialog.h"
#include "support/app/chinese_translators.h"
#include "support/app/editor_scene.h"
#include "support/app/screen_picture.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

// The next reservation dialog comes back with result and only the box of layer checked.
void answerWithLayer(ScriptedPromptRunner& prompts, const QString& layer, int result)
{
    prompts.actOnDialog([layer, result](QDialog& dialog) {
        // This runs later, when the dialog opens, so layer is captured by value. Boxes are matched
        // by their visible text: under a translation or after a renamed label none would match and
        // all would end up unchecked.
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) box->setChecked(box->text() == layer);
        return result;
    });
}

TEST(ReservedMapLayers, reservations_add_up_over_asks_until_a_reset_consumes_them)
{
    ScriptedPromptRunner::Scope prompts;
    RobotMapData scene;
    fillEditorScene(scene, 40);
    // A layer that is empty from the start would look the same kept or cleared, so the scene must
    // contain all three.
    ASSERT_FALSE(scene.virtualWalls.empty());
    ASSERT_FALSE(scene.virtualTracks.empty());
    ASSERT_FALSE(scene.homeDocks.empty());

    ReservedMapLayers reserved;
    answerWithLayer(*prompts, "Virtual Walls", QDialog::Accepted);
    reserved.ask(nullptr);
    answerWithLayer(*prompts, "Home Dock", QDialog::Accepted);
    reserved.ask(nullptr);
    answerWithLayer(*prompts, "Virtual Tracks", QDialog::Rejected);
    reserved.ask(nullptr);

    // The second answer had the walls unchecked, yet both walls and docks must survive: an
    // accepted dialog adds to the earlier choice instead of replacing it.
    RobotMapData data = scene;
    reserved.resetKeeping(data);
    EXPECT_EQ(data.virtualWalls.size(), scene.virtualWalls.size());
    EXPECT_EQ(data.homeDocks.size(), scene.homeDocks.size());
    EXPECT_TRUE(data.virtualTracks.empty()) << "a closed dialog reserves nothing";

    // No dialog is answered between the two resets. The first one used up the reservations, so a
    // fresh copy of the scene now loses the same layers.
    data = scene;
    reserved.resetKeeping(data);
    EXPECT_TRUE(data.virtualWalls.empty());
    EXPECT_TRUE(data.homeDocks.empty());
}

// Chinese first, so that the editor behind the dialog is built in it too.
class ChineseReservedMapLayers : public ::testing::Test {
protected:
    ChineseTranslators chinese;
    FormFixture editor{40};
};

TEST_F(ChineseReservedMapLayers, every_text_of_the_dialog_reads_chinese_over_the_editor)
{
    ASSERT_TRUE(chinese.loaded());
    const ProgramStyleSheet look;
    ASSERT_EQ(editor.form->open(*editor.live, false), 0);
    NrvnResetMapLayersDialog dialog(editor.form.get());
    QStringList layers;
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) layers << box->text();
    // The list comparison pins the order of the boxes as well as their texts.
    EXPECT_EQ(layers, (QStringList{"充电桩", "虚拟墙", "虚拟轨道", "UWB 点", "POI", "图像特征", "矩形区域"}));
    EXPECT_EQ(dialog.windowTitle(), "保留地图图层");
    ASSERT_EQ(dialog.findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(dialog.findChildren<QLabel*>().front()->text(), "加载新地图后保留以下图层：");
    ASSERT_EQ(dialog.findChildren<QPushButton*>().size(), 1);
    EXPECT_EQ(dialog.findChildren<QPushButton*>().front()->text(), "确认");

    // The editor filling a 1024 x 768 screen, the dialog centred over it.
    const QRect screen(0, 0, 1024, 768);
    editor.form->resize(screen.size());
    editor.form->show();
    // The size has to follow the texts before the frame is taken from it. The frame is then moved
    // so that its centre falls on (511, 383), the integer centre of the screen rectangle.
    dialog.adjustSize();
    QRect frame(QPoint(), dialog.size());
    frame.moveCenter(screen.center());
    EXPECT_FALSE(saveScreenPicture(screen.size(), {{editor.form.get(), screen}, {&dialog, frame}},
                                   "zh_map_editor_reserve_map_layers")
                     .empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
