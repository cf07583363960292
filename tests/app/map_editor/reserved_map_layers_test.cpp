#include "map_editor/reserved_map_layers.h"

#include "support/app/editor_scene.h"
#include "support/app/scripted_prompt_runner.h"

#include <QCheckBox>
#include <QDialog>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

// The next reservation dialog comes back with result and only the box of layer checked.
void answerWithLayer(ScriptedPromptRunner& prompts, const QString& layer, int result)
{
    prompts.actOnDialog([layer, result](QDialog& dialog) {
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) box->setChecked(box->text() == layer);
        return result;
    });
}

TEST(ReservedMapLayers, reservations_add_up_over_asks_until_a_reset_consumes_them)
{
    ScriptedPromptRunner::Scope prompts;
    RobotMapData scene;
    fillEditorScene(scene, 40);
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

    RobotMapData data = scene;
    reserved.resetKeeping(data);
    EXPECT_EQ(data.virtualWalls.size(), scene.virtualWalls.size());
    EXPECT_EQ(data.homeDocks.size(), scene.homeDocks.size());
    EXPECT_TRUE(data.virtualTracks.empty()) << "a closed dialog reserves nothing";

    data = scene;
    reserved.resetKeeping(data);
    EXPECT_TRUE(data.virtualWalls.empty());
    EXPECT_TRUE(data.homeDocks.empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
