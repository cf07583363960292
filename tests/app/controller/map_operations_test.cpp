/*
 * Runs the map settings against a scripted client and checks both what they send and what they
 * pass on to their two handlers. Each row builds a fresh MapSettings, so the recorded polling
 * switches and clearing answers belong to one call. The reply is scripted first, then the call is
 * made, then the records, the returned future and the client's calls are compared. With the
 * running flag off, the returned future is expected to be invalid.
 */
#include "controller/map_operations.h"

#include "controller/robot_request_sender.h"
#include "features/location_provider/map_kind.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using features::location_provider::MapKind;
using pilotdeck::test::ScriptedClient;

// The map settings over a scripted client, noting what they hand the
// controller: each switch of the UWB map's polling and each clearing's answer.
// Replies come inline, so the notes are complete when a call returns.
struct MapSettings {
    std::atomic<bool> running{true};
    const boost::shared_ptr<ScriptedClient> client = boost::make_shared<ScriptedClient>();
    const RobotRequestSender sender{running, [this] { return client; }};
    std::vector<bool> uwbPolling;
    std::vector<bool> clearedAnswers;
    // Must stay last: members are built in declaration order, the sender needs the flag and the
    // client, and both handlers append to the vectors above.
    MapOperations maps{sender, [this](bool enable) { uwbPolling.push_back(enable); },
                       [this](const bool& cleared) { clearedAnswers.push_back(cleared); }};
};

TEST(MapOperations, uwb_map_polling_follows_its_update_switch_even_when_nothing_is_sent)
{
    struct Case {
        const char* label;
        bool running;
        MapKind kind;
        bool enable;
        std::vector<bool> polling;
    };
    const Case cases[] = {
        {"uwb on", true, MapKind::Uwb, true, {true}},
        {"uwb off", true, MapKind::Uwb, false, {false}},
        {"uwb while stopped", false, MapKind::Uwb, true, {true}},
        {"explorer", true, MapKind::Explorer, true, {}},
        {"explorer while stopped", false, MapKind::Explorer, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MapSettings settings;
        // The flag changes after the sender was built, so the stopped rows hold only if it is read
        // at the call rather than at construction.
        settings.running = c.running;
        settings.client->on("setupdate", ScriptedClient::reply(true));
        const auto sent = settings.maps.setMapUpdate(c.enable, c.kind);
        EXPECT_EQ(settings.uwbPolling, c.polling);
        EXPECT_EQ(sent.valid(), c.running);
        EXPECT_EQ(settings.client->calls().size(), c.running ? 1u : 0u);
    }
}

TEST(MapOperations, clearing_hands_only_an_answer_of_the_robot_to_the_cleared_handler)
{
    struct Case {
        const char* label;
        ScriptedClient::Script script;
        std::vector<bool> answers;
        bool fails;
    };
    const Case cases[] = {
        {"cleared", ScriptedClient::reply(true), {true}, false},
        {"not cleared", ScriptedClient::reply(false), {false}, false},
        {"robot error", ScriptedClient::fail(12), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MapSettings settings;
        settings.client->on("clearmap", c.script);
        const auto cleared = settings.maps.clearMap(MapKind::Sweep);
        // Readiness comes first because has_exception() is also false for a pending future, which
        // would let a missing answer pass in the two rows that expect no failure.
        ASSERT_TRUE(cleared.is_ready());
        EXPECT_EQ(settings.clearedAnswers, c.answers);
        EXPECT_EQ(cleared.has_exception(), c.fails);
        // The robot error row has a call to inspect too, as the request goes out before the error
        // comes back. The kind travels as its bare number, 10 for Sweep.
        EXPECT_EQ(pilotdeck::test::compactJson(settings.client->calls().back().args), "10");
    }

    MapSettings stopped;
    stopped.running = false;
    EXPECT_FALSE(stopped.maps.clearMap(MapKind::Sweep).valid());
    EXPECT_TRUE(stopped.clearedAnswers.empty());
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
