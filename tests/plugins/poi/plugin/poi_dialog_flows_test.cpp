// The create flow on its own collaborators, where the test decides which ids
// are taken: a random id that meets a taken one is otherwise out of reach.
#include "poi/plugin/poi_dialog_flows.h"

#include "plugins/poi/poi_plugin_fixture.h"
#include "poi/plugin/poi_robot_sync.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/scripted_prompt_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Every id counts as taken, so the flow has to stop before the preview and the dialog. The
// collaborators are built by hand, in the order in which they refer to each other.
TEST(PoiDialogFlows, under_chinese_a_new_poi_whose_id_is_taken_opens_no_dialog_and_names_the_id)
{
    ScriptedPromptRunner::Scope prompts;
    const ChineseTranslators chinese(poiPluginFolder);
    ASSERT_TRUE(chinese.loaded());
    std::vector<std::string> asked;
    PoiPluginCalls calls;
    calls.idUsed = [&asked](const std::string& id) {
        asked.push_back(id);
        return true;
    };
    // Empty bodies rather than unset members: calling an empty std::function throws, which would
    // hide the result looked for.
    calls.announce = [] {};
    calls.leaveSelectWorkmode = [] {};
    PoiSelection selection;
    const system::util::Logger log("vemo.kairon.pilot_deck.PoiPlugin");
    PoiRobotSync store(calls, selection, log);
    PoiDialogFlows flows(calls, store, selection, log);
    int opened = 0;
    // The counter is what matters here; the null dialog only satisfies the signature, as the
    // opener must not be called.
    flows.setOpener([&opened] {
        ++opened;
        return std::unique_ptr<IPoiInfoDialog>();
    });

    flows.createNewPoi(core::Pose{}, {});

    // One question only: the flow does not try again with another random id.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(selection.empty()) << "no preview of a POI that is not made";
    ASSERT_EQ(prompts->boxes().size(), 1u);
    const MessageBoxPrompt& box = prompts->boxes()[0];
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title.toStdString(), "错误");
    // The id is random, so the expected text is put together from the one the flow asked about.
    EXPECT_EQ(box.text.toStdString(), "POI ID（" + asked[0] + "）已存在。");
    EXPECT_FALSE(saveBoxPicture(box, "poi_id_taken_zh").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
