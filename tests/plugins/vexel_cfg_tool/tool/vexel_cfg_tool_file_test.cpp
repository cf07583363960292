/*
 * Saves the tool's configuration record to a file and loads it back, comparing the records through
 * their JSON form. Both functions answer with an error text, empty on success, and the load can
 * also name the kind of problem. Further tests look at how much of a record is changed when a load
 * fails: one that finds no content leaves it alone, while a refused document may have changed part
 * of it. Each test works in a temporary folder of its own.
 */
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"

#include "plugins/vexel_cfg_tool/config_log_lines.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::parseJson;
using pilotdeck::test::TempFolder;
using ::testing::ElementsAre;

// Binary mode keeps the bytes as given, including the byte-order mark. The unnamed stream is
// closed at the end of its statement, so the file is complete before its path is returned.
QString fileIn(const TempFolder& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream(folder.file(name), std::ios::binary) << bytes;
    return QString::fromStdString(folder.file(name));
}

TEST(VexelCfgToolFile, round_trip)
{
    TempFolder folder;
    const QString path = QString::fromStdString(folder.file("a.vexel_cfg_dat"));
    VexelCfgToolFile fresh;
    ASSERT_EQ(saveVexelToolFile(fresh, path), "");
    VexelCfgToolFile loaded;
    ASSERT_EQ(loadVexelToolFile(loaded, path).toStdString(), "");
    EXPECT_EQ(loaded.toJson(), parseJson(R"({"base_sys_cfg": null, "base_user_cfg": null, "kairon_common_cfg": null,
        "kairon_customized_cfg": null, "agent_customized_cfg": null, "selected_vexel_model_type": -1})"));

    // Every member gets a value, one of them an array, since the documents are stored as they are
    // and not checked for shape. It is loaded into the record used before, so old values must be
    // replaced.
    VexelCfgToolFile full;
    full.baseSystemCfg = parseJson(R"({"mode_type": 3})");
    full.baseUserCfg = parseJson(R"({"motors": {"number": 2}})");
    full.kaironCommonCfg = parseJson(R"({"lidar": {"aperture": []}})");
    full.kaironCustomizedCfg = parseJson("[1, 2]");
    full.agentCfg = parseJson(R"({"token": "device-defined"})");
    full.selectedModelType = 3;
    ASSERT_EQ(saveVexelToolFile(full, path), "");
    ASSERT_EQ(loadVexelToolFile(loaded, path).toStdString(), "");
    EXPECT_EQ(loaded.toJson(), full.toJson());
    EXPECT_EQ(vexelToolFileFilter(), "Norvane Vexel Config Data File (*.vexel_cfg_dat)");
}

TEST(VexelCfgToolFile, loads)
{
    TempFolder folder;
    pilotdeck::test::DefaultLogCapture capture;
    struct Case {
        const char* label;
        std::string bytes;
        const char* error;
        JsonFileProblem problem;
        int modelType;
    };
    const char* const refused = "failed to parse json object of vexel config data.";
    // The last column shows how far a load got. Members that are missing or refused leave the
    // model type at -1, while the text "3" is converted to 3.
    const Case cases[] = {
        {"array root", "[]", refused, JsonFileProblem::refused, -1},
        {"null root", "null", "", JsonFileProblem::none, -1},
        {"only a user document", R"({"base_user_cfg": {"a": 1}})", "", JsonFileProblem::none, -1},
        {"model type as text", R"({"selected_vexel_model_type": "3"})", "", JsonFileProblem::none, 3},
        {"model type as boolean", R"({"selected_vexel_model_type": true})", refused, JsonFileProblem::refused, -1},
        {"byte-order mark", "\xEF\xBB\xBF{\"selected_vexel_model_type\": 4}", "", JsonFileProblem::none, 4},
        {"empty", "", "file content is empty", JsonFileProblem::empty, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        VexelCfgToolFile file;
        // A mark that is neither the default nor in any of the files. It survives just the empty
        // file, which fails before anything is read into the record.
        file.selectedModelType = 9;
        JsonFileProblem problem = JsonFileProblem::none;
        EXPECT_EQ(loadVexelToolFile(file, fileIn(folder, "f.vexel_cfg_dat", c.bytes), &problem).toStdString(), c.error);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(file.selectedModelType, c.modelType);
    }
    VexelCfgToolFile untouched;
    EXPECT_EQ(loadVexelToolFile(untouched, QString::fromStdString(folder.file("none"))).toStdString(),
              "failed to open file");
    VexelCfgToolFile file;
    ASSERT_EQ(loadVexelToolFile(file, fileIn(folder, "u.vexel_cfg_dat", R"({"base_user_cfg": {"a": 1}})")).toStdString(), "");
    EXPECT_EQ(file.baseUserCfg, parseJson(R"({"a": 1})"));
    EXPECT_TRUE(file.baseSystemCfg.isNull());
    EXPECT_TRUE(file.agentCfg.isNull());

    // Drops what the loads above have logged, so the exact list below holds the messages of this
    // one call.
    capture.clear();
    EXPECT_FALSE(file.fromJson(parseJson("[]")));
    EXPECT_THAT(test::configMessages(capture),
                ElementsAre("Failed to parse child `base_sys_cfg': config node is not a JSON object", "Field: base_sys_cfg"));
}

TEST(VexelCfgToolFile, a_member_refused_keeps_those_before_it)
{
    VexelCfgToolFile file;
    // The agent document is read before the model type, so it is already stored when the empty
    // array is refused. Nothing is rolled back: a caller who needs the old values after a failure
    // must read into a copy.
    EXPECT_NE(file.fromJsonValue(parseJson(R"({"agent_customized_cfg": 5, "selected_vexel_model_type": []})")), "");
    EXPECT_EQ(file.agentCfg, Json::Value(5));
}

TEST(VexelCfgToolFile, saving_into_a_missing_folder_fails)
{
    TempFolder folder;
    // The save does not create the folder "none". It reports the failure through its text and
    // throws nothing.
    EXPECT_EQ(saveVexelToolFile(VexelCfgToolFile(), QString::fromStdString(folder.file("none/a.vexel_cfg_dat"))),
              "failed to save to file.");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
