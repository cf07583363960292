/*
 * Drives commands through KaironRowClient with a scripted client as the sender. A call takes its
 * word from the command's row, encodes its arguments as JSON, and has the scripted reply decoded
 * by the row's result type before the callback runs. The tables script, call and compare one row
 * at a time. The last two tests cover calls that never get a reply: a word with no script, an
 * operation with no word, and an argument that cannot be encoded.
 */
#include "robot_platforms/detail/kairon_row_client.h"

#include "core/location.h"
#include "core/pose.h"
#include "features/artifact_provider/artifact_usage.h"
#include "features/location_provider/map_kind.h"
#include "features/motion_planner/motion_words.h"
#include "robot_platforms/detail/objects/move_action_info.h"
#include "sdk/robot_platforms/detail/kairon_sample_values.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
namespace lp = features::location_provider;
namespace ap = features::artifact_provider;

// The error value and the result as text, as the callback saw them.
using Outcome = std::function<void(const boost::system::error_code&, const std::string&)>;

// The args are JSON text, "null" for a command without arguments; both sides go through
// compactJson, so spacing does not matter. The outcome is the error value, a bar and the result's
// text.
struct RowCase {
    const char* name;
    std::function<void(KaironRowClient&, Outcome)> call;
    const char* word;
    const char* args;
    ScriptedClient::Script script;
    const char* outcome;
};


// Each row's call completes inline, so its outcome is there when it returns.
void expectRowCases(const std::vector<RowCase>& cases)
{
    ScriptedClient client;
    for (const RowCase& c : cases) {
        client.on(c.word, c.script);
        // This text remains if the callback has not run when the call returns, so a missing
        // completion shows as a mismatch. The callback writes here by reference, which requires
        // scripts that deliver inline.
        std::string seen = "not completed";
        c.call(client, [&](const boost::system::error_code& e, const std::string& r) {
            seen = std::to_string(e.value()) + "|" + r;
        });
        EXPECT_EQ(seen, c.outcome) << c.name;
        // back() needs a non-empty list; a failure here also ends the remaining rows.
        ASSERT_FALSE(client.calls().empty()) << c.name;
        EXPECT_EQ(client.calls().back().word, c.word) << c.name;
        EXPECT_EQ(compactJson(client.calls().back().args), compactJson(c.args)) << c.name;
    }
}

TEST(KaironRowClient, each_form_of_args_reaches_the_sender_and_the_reply_decodes_by_the_rows_result)
{
    const Json::Value pose = parseJson(R"({"x":1,"yaw":0.5})");
    expectRowCases({
        {"no arguments", [](KaironRowClient& c, Outcome o) {
             c.getPose([o](auto& e, const Pose& p) { o(e, std::to_string(p.yaw)); });
         }, "getpose", "null", ScriptedClient::reply(pose), "0|0.500000"},
        {"named", [](KaironRowClient& c, Outcome o) {
             c.setMapUpdate(true, lp::MapKind(10), [o](auto& e, bool v) { o(e, text(v)); });
         }, "setupdate", R"({"kind":10,"value":true})", ScriptedClient::reply(true), "0|true"},
        {"bare", [](KaironRowClient& c, Outcome o) {
             // The single argument goes out bare, as 0 and not as {"kind":0}. A bool result also
             // reads an object with a code: {"code":1} becomes true.
             c.clearMap(lp::MapKind(0), [o](auto& e, bool v) { o(e, text(v)); });
         }, "clearmap", "0", ScriptedClient::reply(parseJson(R"({"code":1})")), "0|true"},
        {"named with absent optionals left out", [](KaironRowClient& c, Outcome o) {
             // Neither boost::none leaves a member behind, and the location is sent as [1.0,2.0],
             // without its third value.
             c.doTaskDispatch(boost::none, {Location{1, 2, 0}}, boost::none,
                              [o](auto& e, const std::vector<Location>& v) { o(e, std::to_string(v.size())); });
         }, "dotaskdispatch", R"({"passpoints":[[1.0,2.0]]})", ScriptedClient::reply(parseJson("[[1,2],[3,4]]")),
         "0|2"},
        {"built", [](KaironRowClient& c, Outcome o) {
             // The caller passes only the 30; the "operation":"start" member is added while the
             // arguments are built.
             c.startHeartbeat(30, [o](auto& e, uint32_t token) { o(e, std::to_string(token)); });
         }, "heartbeat", R"({"operation":"start","timeout":30})", ScriptedClient::reply(7), "0|7"},
        {"wall word by usage", [](KaironRowClient& c, Outcome o) {
             // The usage chooses the word: VirtualWall sends clearwalls without arguments, while
             // VirtualTrack sends clearlines and names the usage in its arguments.
             c.clearLines(ap::ArtifactUsage::VirtualWall, [o](auto& e, bool v) { o(e, text(v)); });
         }, "clearwalls", "null", ScriptedClient::reply(false), "0|false"},
        {"line word by usage", [](KaironRowClient& c, Outcome o) {
             c.clearLines(ap::ArtifactUsage::VirtualTrack, [o](auto& e, bool v) { o(e, text(v)); });
         }, "clearlines", R"({"usage":"virtual_track"})", ScriptedClient::reply(true), "0|true"},
    });
}

TEST(KaironRowClient, scripted_errors_and_unreadable_replies_give_the_value_and_the_default)
{
    expectRowCases({
        {"HTTP status", [](KaironRowClient& c, Outcome o) {
             c.getPose([o](auto& e, const Pose& p) { o(e, std::to_string(p.x)); });
         }, "getpose", "null", ScriptedClient::fail(404), "404|0.000000"},
        {"robot error without a result", [](KaironRowClient& c, Outcome o) {
             // A command without a result reports the error alone; "done" is this test's own mark
             // that the callback ran.
             c.wakeUp([o](auto& e) { o(e, "done"); });
         }, "wakeup", "null", ScriptedClient::fail(12), "12|done"},
        {"reply of the wrong type", [](KaironRowClient& c, Outcome o) {
             // The text "yes" is not converted to true: it ends in 9 with the default false.
             c.getMapLocalization([o](auto& e, bool v) { o(e, text(v)); });
         }, "getlocalization", "null", ScriptedClient::reply("yes"), "9|false"},
    });
}

TEST(KaironRowClient, unscripted_word_and_operation_without_word_complete_at_once_as_unsupported)
{
    ScriptedClient client;
    std::vector<int> values;
    client.getLocation([&](auto& e, const Location&) { values.push_back(e.value()); });
    client.getBatteryPercentage([&](auto& e, int) { values.push_back(e.value()); });
    EXPECT_EQ(values, (std::vector<int>{7, 7}));
    // Both calls end in 7, but only getLocation reached the sender, having a word without a
    // script. getBatteryPercentage has no word, so nothing was sent for it.
    ASSERT_EQ(client.calls().size(), 1u);
    EXPECT_EQ(client.calls()[0].word, "getlocation");
}

TEST(KaironRowClient, argument_the_encoder_refuses_throws_before_anything_is_sent_or_completed)
{
    ScriptedClient client;
    // A reply is scripted so that the failure below cannot come from a missing script.
    client.on("velocitycontrol", ScriptedClient::reply(Json::Value()));
    bool called = false;
    // The flag value 2 is refused while the arguments are encoded, so the exception goes to the
    // caller and the callback gets no error value.
    EXPECT_THROW(client.velocityControl(features::motion_planner::VelocityControlFlag(2),
                                        [&](auto&, const objects::MoveActionInfo&) { called = true; }),
                 std::invalid_argument);
    EXPECT_FALSE(called);
    EXPECT_TRUE(client.calls().empty());
}

} // namespace
} // namespace vemo::robot_platforms::detail
