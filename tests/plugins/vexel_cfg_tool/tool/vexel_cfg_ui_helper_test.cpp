/*
 * Checks how the tool's working data changes when it is filled from a device document, from a tool
 * file or by picking a model. Each test starts with metadata for models 3 and 4, builds a helper
 * on it, loads something and reads the helper's public fields. The loads return a sentence on
 * failure and an empty text on success, so tests compare that first and then look at what the call
 * left behind. Several tests fill the helper completely beforehand, because leftovers of an
 * earlier load can be seen only when there was something to leave.
 */
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"


#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"

#include "plugins/vexel_cfg_tool/metadata_folder.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::parseJson;

// Metadata with device models 3 and 4 (and 0 when asked for).
class VexelCfgUiHelperTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loadModels({3, 4})); }

    // Writes the metadata into a folder of its own; the local variable hides the fixture's folder
    // of the same name, which keeps just the tool files.
    bool loadModels(const std::vector<int>& types)
    {
        test::MetadataFolder folder;
        folder.write("components.json", "{}");
        for (int type : types)
            folder.writeModel("m" + std::to_string(type) + ".json", type);
        // Starting from a new object drops the models of an earlier call: after loadModels({0})
        // the types 3 and 4 from SetUp are gone.
        metadata = VexelCfgMetadata();
        return metadata.loadFolder(QString::fromStdString(folder.metadata() + "/"));
    }

    // Sends the text through the tool's own reader and writer, so the file has the form the tool
    // saves. The name is fixed: a second call in the same test overwrites the first file, so load
    // one before making the next.
    QString toolFile(const std::string& json)
    {
        VexelCfgToolFile file;
        EXPECT_EQ(file.fromJsonValue(parseJson(json)), "");
        const QString path = QString::fromStdString(folder.file("t.vexel_cfg_dat"));
        EXPECT_EQ(saveVexelToolFile(file, path), "");
        return path;
    }

    // Working data as a device left it: every document set.
    void loadFullDevice(VexelCfgUiHelper& helper)
    {
        // A failed ASSERT here returns from this function alone; the calling test would carry on.
        ASSERT_EQ(helper.loadFromDevice(parseJson(R"({"base": {"system": {"mode_type": 4}, "user": {"pmu_enable": 1}},
            "kairond": {"k": 1}, "agent": {"a": 1}})")), "");
    }

    test::ScriptedPromptRunner::Scope prompts;
    pilotdeck::test::TempFolder folder;
    VexelCfgMetadata metadata;
};

TEST_F(VexelCfgUiHelperTest, device_document_with_an_empty_user_document)
{
    VexelCfgUiHelper helper(metadata);
    loadFullDevice(helper);
    // The second load has no "kairond" or "agent", and those must become null instead of keeping
    // the values just loaded. An empty user object yields no record at all, not one filled with
    // defaults.
    ASSERT_EQ(helper.loadFromDevice(parseJson(R"({"base": {"system": {"mode_type": 3}, "user": {}}})")), "");
    ASSERT_TRUE(helper.selectedModel);
    EXPECT_EQ(helper.selectedModel->type, 3);
    ASSERT_TRUE(helper.baseSystemRecord);
    EXPECT_EQ(helper.baseSystemRecord->mode_type, 3);
    EXPECT_FALSE(helper.baseUserRecord);
    EXPECT_TRUE(helper.kaironCustomizedCfg.isNull());
    EXPECT_TRUE(helper.kaironCommonCfg.isNull());
    EXPECT_TRUE(helper.kaironMergedCfg.isNull());
    EXPECT_TRUE(helper.agentCfg.isNull());
}

TEST_F(VexelCfgUiHelperTest, device_documents_without_a_model_look_up_model_0)
{
    VexelCfgUiHelper helper(metadata);
    // None of these gives a mode_type, so the type looked up is 0, which the fixture's metadata
    // lacks.
    for (const char* document : {"{}", "[]", R"({"base": 5})", R"({"base": {"system": {}}})"}) {
        SCOPED_TRACE(document);
        EXPECT_EQ(helper.loadFromDevice(parseJson(document)), "the model type id of the device is not found.");
    }
    // With model 0 known the same kind of document loads, so the error above comes from the lookup
    // and not from the document's shape.
    ASSERT_TRUE(loadModels({0}));
    VexelCfgUiHelper withZero(metadata);
    EXPECT_EQ(withZero.loadFromDevice(parseJson("[]")), "");
    EXPECT_EQ(withZero.selectedModel->type, 0);
}

TEST_F(VexelCfgUiHelperTest, device_documents_that_do_not_read_back)
{
    VexelCfgUiHelper helper(metadata);
    EXPECT_EQ(helper.loadFromDevice(parseJson(R"({"base": {"system": {"mode_type": "x"}}})")),
              "failed to parse back base system config data.");
    loadFullDevice(helper);
    // A text where a number belongs throws inside the reader.
    EXPECT_EQ(helper.loadFromDevice(parseJson(R"({"base": {"system": {"mode_type": 3}, "user": {"pmu_enable": []}},
        "kairond": {"new": 1}})")), "failed to parse back base user config data.");
    // The failed load stops half way: the system record is already the new one with type 3, while
    // the selected model is still 4 from the full load. Callers must not take the two as matching
    // after an error.
    EXPECT_EQ(helper.baseSystemRecord->mode_type, 3);
    EXPECT_FALSE(helper.baseUserRecord);
    // What comes after the user document stays from before.
    EXPECT_EQ(helper.kaironCustomizedCfg, parseJson(R"({"k": 1})"));
    EXPECT_EQ(helper.agentCfg, parseJson(R"({"a": 1})"));
    EXPECT_EQ(helper.selectedModel->type, 4);
}

TEST_F(VexelCfgUiHelperTest, kairon_documents_merge_and_a_clash_leaves_none)
{
    VexelCfgUiHelper helper(metadata);
    ASSERT_EQ(helper.loadFromToolFile(toolFile(R"({"base_sys_cfg": {"mode_type": 3}, "selected_vexel_model_type": 3,
        "kairon_common_cfg": {"a": 1, "b": {"c": 2}}, "kairon_customized_cfg": {"b": {"c": 5}}})")).toStdString(), "");
    // The customized document wins where both have a value, at any depth shown here: c goes from 2
    // to 5, and a, which it does not mention, stays 1.
    EXPECT_EQ(helper.kaironMergedCfg, parseJson(R"({"a": 1, "b": {"c": 5}})"));
    // An array against an object under the same key cannot be merged. The load still succeeds, but
    // the merged document is null, and the result of the first load does not survive either.
    ASSERT_EQ(helper.loadFromToolFile(toolFile(R"({"selected_vexel_model_type": 4,
        "kairon_common_cfg": {"a": [1]}, "kairon_customized_cfg": {"a": {"b": 1}}})")).toStdString(), "");
    EXPECT_TRUE(helper.kaironMergedCfg.isNull());
}

TEST_F(VexelCfgUiHelperTest, tool_files)
{
    struct Case {
        const char* label;
        const char* json;
        const char* error;
    };
    // A system document that is present but empty is refused, while one that is absent is
    // accepted, as the last row shows. The type in the system document and the selected type must
    // agree when both are given.
    const Case cases[] = {
        {"consistent", R"({"base_sys_cfg": {"mode_type": 3}, "selected_vexel_model_type": 3})", ""},
        {"model types differ", R"({"base_sys_cfg": {"mode_type": 3}, "selected_vexel_model_type": 4})",
         "the model type IDs is not consistent."},
        {"no model", R"({"selected_vexel_model_type": -1})", "the selected model type id is invalid."},
        {"an empty system document is read", R"({"base_sys_cfg": {}, "selected_vexel_model_type": 3})",
         "failed to parse back base system config data."},
        {"a user document of the wrong kind", R"({"base_user_cfg": {"pmu_enable": []}, "selected_vexel_model_type": 4})",
         "failed to parse back base user config data."},
        {"model alone", R"({"selected_vexel_model_type": 4})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        VexelCfgUiHelper helper(metadata);
        JsonFileProblem problem = JsonFileProblem::none;
        EXPECT_EQ(helper.loadFromToolFile(toolFile(c.json), &problem).toStdString(), c.error);
        // The first character of the expected text decides: an empty text means no problem, any
        // sentence means the file was opened but refused.
        EXPECT_EQ(problem, *c.error ? JsonFileProblem::refused : JsonFileProblem::none);
    }
}

TEST_F(VexelCfgUiHelperTest, an_unreadable_tool_file_changes_nothing)
{
    VexelCfgUiHelper helper(metadata);
    loadFullDevice(helper);
    JsonFileProblem problem = JsonFileProblem::none;
    // Nothing was written under this name, so opening fails before any field is touched, and the
    // data of the full load must all still be there.
    EXPECT_EQ(helper.loadFromToolFile(QString::fromStdString(folder.file("none")), &problem).toStdString(),
              "failed to open file");
    EXPECT_EQ(problem, JsonFileProblem::cannotOpen);
    EXPECT_EQ(helper.selectedModel->type, 4);
    EXPECT_EQ(helper.agentCfg, parseJson(R"({"a": 1})"));
    EXPECT_TRUE(helper.baseUserRecord);
}

TEST_F(VexelCfgUiHelperTest, selecting_a_model_keeps_only_the_agent_document)
{
    VexelCfgUiHelper helper(metadata);
    loadFullDevice(helper);
    ASSERT_EQ(helper.selectModel(3), "");
    EXPECT_EQ(helper.selectedModel->type, 3);
    EXPECT_TRUE(helper.baseSystemCfg.isNull());
    EXPECT_FALSE(helper.baseSystemRecord);
    EXPECT_FALSE(helper.baseUserRecord);
    EXPECT_TRUE(helper.kaironMergedCfg.isNull());
    EXPECT_EQ(helper.agentCfg, parseJson(R"({"a": 1})"));
    // An unknown type does not fall back to model 3 chosen above: the call fails and leaves no
    // model selected, so selectedModel must be tested before use.
    EXPECT_EQ(helper.selectModel(7), "the selected model type id is invalid.");
    EXPECT_FALSE(helper.selectedModel);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
