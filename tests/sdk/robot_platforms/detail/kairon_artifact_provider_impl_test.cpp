/*
 * Checks that the provider turns artifact operations into requests with a fixed word and exact
 * JSON arguments, and that the robot's answer comes back as the call's result. A table holds, for
 * each case, a call whose result is reduced to a string, the request word, the argument text, the
 * reply text and the expected string, and one test runs the whole table through a single
 * ScriptedClient. The remaining tests build their own provider to cover failed requests, a usage
 * with no word, an answer that never comes and the calls that need no client. The sample objects
 * and the JSON constants near the top describe the same values, so change them together.
 */
#include "robot_platforms/detail/kairon_artifact_provider_impl.h"

#include "robot_platforms/sdk_exceptions.h"
#include "sdk/robot_platforms/detail/kairon_sample_values.h"
#include "support/feature_operation_cases.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using Provider = KaironArtifactProviderImpl;

// The usage can change the request word as well as the arguments. For walls getLines sends
// "getwalls" and removeLineById sends "clearwallbyid", while moveLine keeps "moveline" and just
// passes the usage along.
constexpr auto wallUsage = ArtifactUsage::VirtualWall;
constexpr auto trackUsage = ArtifactUsage::VirtualTrack;

// An area whose own usage differs from the usage argument it is sent with.
RectangleArea sampleArea()
{
    RectangleArea area;
    // The id and usage set here must match areaRecordJson. The coordinates are left at their
    // defaults and show up there as 0.0.
    area.id = 3;
    area.usage = ArtifactUsage::VirtualTrack;
    return area;
}

// Expected blobs are built from this line with core::toJson, so the line cases check where the
// blob sits in the arguments, not the bytes inside it.
const core::Line storedLine{1, 2, 3, 4, 5};

// Must agree with poiJson: the name and x are the fields set here, and the rest of that text comes
// from defaults, such as "flags":0 and "tags":[].
core::PoseEntry samplePoi()
{
    core::PoseEntry poi;
    poi.name = "p1";
    poi.pose.x = 1;
    return poi;
}

// Member names are sorted, as JsonCpp keeps them, and real numbers are spelled 0.0 rather than 0.
// Keep both when adding a field.
constexpr const char* areaRecordJson =
    R"({"id":3,"metadata":null,"rect":{"ex":0.0,"ey":0.0,"halfwidth":0.0,"sx":0.0,"sy":0.0},"usage":"virtual_track"})";
// Serves as the whole argument of addPoi and editPoi, and as one value of the map that setPois
// sends under "payload".
constexpr const char* poiJson =
    R"({"flags":0,"metadata":null,"name":"p1",)"
    R"("pose":{"pitch":0.0,"roll":0.0,"x":1.0,"y":0.0,"yaw":0.0,"z":0.0},"tags":[]})";

// The 20-byte record blob of storedLine, as one line and as a list of one.
std::string lineBlob() { return core::toJson(std::vector<core::Line>{storedLine}).asString(); }

using ArtifactCase = pilotdeck::test::FeatureOperationCase<Provider>;

// Built once, on the first call, and shared afterwards by reference. A new operation needs a row
// here to have its word and arguments checked.
const std::vector<ArtifactCase>& operationCases()
{
    // Expected arguments of "null" mean that the request carries none: "getwalls" and "clearwalls"
    // are sent that way, whereas "addwall" and "clearwallbyid" still name the usage. Empty inputs
    // have three different forms that must not be mixed up: no areas gives [], no lines gives ""
    // and no points gives a null payload. Some rows answer "false" to show that the robot's
    // refusal reaches the caller as a plain result, not as an exception.
    static const std::vector<ArtifactCase> cases = {
        {"getRectangleAreas", [](Provider& p) { return std::to_string(p.getRectangleAreas(trackUsage).size()); },
         "getrectangleareas", R"({"usage":"virtual_track"})", R"([{"id":1},{"id":2}])", "2"},
        {"addRectangleArea sends both usages unchanged",
         [](Provider& p) { return text(p.addRectangleArea(wallUsage, sampleArea())); },
         "addrectanglearea", std::string(R"({"area":)") + areaRecordJson + R"(,"usage":"virtual_wall"})", "true", "true"},
        {"editRectangleArea", [](Provider& p) { return text(p.editRectangleArea(trackUsage, sampleArea())); },
         "editrectanglearea", std::string(R"({"area":)") + areaRecordJson + R"(,"usage":"virtual_track"})", "false", "false"},
        {"addRectangleAreas of none is still sent", [](Provider& p) { return text(p.addRectangleAreas(trackUsage, {})); },
         "addrectangleareas", R"({"areas":[],"usage":"virtual_track"})", "true", "true"},
        {"removeRectangleAreaByIds", [](Provider& p) { return text(p.removeRectangleAreaByIds(trackUsage, {4, 7})); },
         "removerectangleareabyids", R"({"ids":[4,7],"usage":"virtual_track"})", "true", "true"},
        {"clearRectangleAreas", [](Provider& p) { return text(p.clearRectangleAreas(trackUsage)); },
         "clearrectangleareas", R"({"usage":"virtual_track"})",
         "true", "true"},
        {"getLines of walls", [](Provider& p) { return std::to_string(p.getLines(wallUsage).size()); }, "getwalls", "null",
         R"({"lines":""})", "0"},
        {"getLines of tracks", [](Provider& p) { return std::to_string(p.getLines(trackUsage).size()); },
         "getlines", R"({"usage":"virtual_track"})",
         R"({"lines":""})", "0"},
        {"addLine of a wall", [](Provider& p) { return text(p.addLine(wallUsage, storedLine)); },
         "addwall", R"({"line":")" + lineBlob() + R"(","usage":"virtual_wall"})", "true", "true"},
        {"addLine of a track", [](Provider& p) { return text(p.addLine(trackUsage, storedLine)); },
         "addline", R"({"line":")" + lineBlob() + R"(","usage":"virtual_track"})", "true",
         "true"},
        {"addLines", [](Provider& p) { return text(p.addLines(trackUsage, {storedLine})); },
         "addlines", R"({"lines":")" + lineBlob() + R"(","usage":"virtual_track"})", "true", "true"},
        {"removeLineById of a wall", [](Provider& p) { return text(p.removeLineById(wallUsage, 9)); },
         "clearwallbyid", R"({"id":9,"usage":"virtual_wall"})",
         "true", "true"},
        {"removeLineById of a track", [](Provider& p) { return text(p.removeLineById(trackUsage, 9)); },
         "removelinebyid", R"({"id":9,"usage":"virtual_track"})",
         "true", "true"},
        {"clearLines of walls", [](Provider& p) { return text(p.clearLines(wallUsage)); }, "clearwalls", "null", "true", "true"},
        {"clearLines of tracks", [](Provider& p) { return text(p.clearLines(trackUsage)); },
         "clearlines", R"({"usage":"virtual_track"})", "true", "true"},
        {"moveLine", [](Provider& p) { return text(p.moveLine(wallUsage, storedLine)); },
         "moveline", R"({"line":")" + lineBlob() + R"(","usage":"virtual_wall"})", "true", "true"},
        {"moveLines of none is still sent", [](Provider& p) { return text(p.moveLines(trackUsage, {})); },
         "movelines", R"({"lines":"","usage":"virtual_track"})",
         "false", "false"},
        {"getMapDiscrepancyMonitorAreas", [](Provider& p) {
             // Checking the size first keeps areas[0] within bounds; a wrong count yields "?" and
             // fails the comparison. The width 3 reads as "3.000000" because std::to_string prints
             // six decimals, and it differs from x, y and height, so a mix-up of fields would
             // show.
             const auto areas = p.getMapDiscrepancyMonitorAreas();
             return areas.size() == 1 ? std::to_string(areas[0].width) : "?";
         }, "getmapdiscrepancymonitorareas", "null", R"([{"x":1,"y":2,"width":3,"height":4}])", "3.000000"},
        {"addMapDiscrepancyMonitorArea", [](Provider& p) {
             // A single rectangle is the whole argument, with no object around it. The plural
             // forms send a bare array instead, even for one rectangle.
             return text(p.addMapDiscrepancyMonitorArea(core::RectangleF(1, 2, 3, 4)));
         }, "addmapdiscrepancymonitorarea", rectangleJson, "true", "true"},
        {"addMapDiscrepancyMonitorAreas", [](Provider& p) {
             return text(p.addMapDiscrepancyMonitorAreas({core::RectangleF(1, 2, 3, 4)}));
         }, "addmapdiscrepancymonitorareas", std::string("[") + rectangleJson + "]", "true", "true"},
        {"removeMapDiscrepancyMonitorAreas by the rectangles", [](Provider& p) {
             // Removal identifies areas by their full geometry, not by id as
             // removeRectangleAreaByIds does, so the caller has to pass the rectangles themselves.
             return text(p.removeMapDiscrepancyMonitorAreas({core::RectangleF(1, 2, 3, 4)}));
         }, "removemapdiscrepancymonitorareas", std::string("[") + rectangleJson + "]", "true", "true"},
        {"clearMapDiscrepancyMonitorAreas", [](Provider& p) { return text(p.clearMapDiscrepancyMonitorAreas()); },
         "clearmapdiscrepancymonitorareas", "null", "true", "true"},
        {"setPois", [](Provider& p) { return text(p.setPois({{"a", samplePoi()}})); }, "setpois",
         std::string(R"({"payload":{"a":)") + poiJson + "}}", "true", "true"},
        {"setPois of none sends an empty map", [](Provider& p) { return text(p.setPois({})); },
         "setpois", R"({"payload":null})", "true",
         "true"},
        {"getPois", [](Provider& p) {
             // The reply names b before a, yet the expected text is "a=n1;b=n2;", because the
             // result is walked in key order and not in the order of the reply.
             std::string out;
             for (const auto& [id, poi] : p.getPois()) out += id + "=" + poi.name + ";";
             return out;
         }, "getpois", "null", R"({"payload":{"b":{"name":"n2"},"a":{"name":"n1"}}})", "a=n1;b=n2;"},
        {"addPoi", [](Provider& p) { return text(p.addPoi(samplePoi())); }, "addpoi", poiJson, "true", "true"},
        {"editPoi", [](Provider& p) { return text(p.editPoi(samplePoi())); }, "editpoi", poiJson, "true", "true"},
        {"addPoiOnCurrentPose", [](Provider& p) { return p.addPoiOnCurrentPose("here", {{"k", "v"}}).name; },
         "addpoioncurrentpose", R"({"metadata":{"k":"v"},"name":"here"})", R"({"name":"here","pose":{"x":4}})", "here"},
        {"queryPoi", [](Provider& p) {
             // The name travels as a bare JSON string, so its inner quotes must be escaped: p "1"
             // becomes "p \"1\"". The first half of the result is the id from the reply, 7, not
             // the text that was asked for.
             const auto found = p.queryPoi("p \"1\"");
             return found.first + "=" + found.second.name;
         }, "querypoi", R"("p \"1\"")", R"({"id":"7","pose_entry":{"name":"p1"}})", "7=p1"},
        {"queryClosestPoi", [](Provider& p) {
             // Setting y alone gives it a value unlike its neighbours, so a pose written with
             // swapped coordinates would not match.
             core::Pose pose;
             pose.y = 2;
             const auto found = p.queryClosestPoi(pose);
             return found.first + "=" + found.second.name;
         }, "queryclosestpoi", R"({"pitch":0.0,"roll":0.0,"x":0.0,"y":2.0,"yaw":0.0,"z":0.0})",
         R"({"id":"8","pose_entry":{"name":"p2"}})", "8=p2"},
        {"erasePoi", [](Provider& p) { return text(p.erasePoi("p1")); }, "erasepoi", R"("p1")", "true", "true"},
        {"clearPois", [](Provider& p) { return text(p.clearPois()); }, "clearpois", "null", "true", "true"},
        {"adjustPois", [](Provider& p) { return text(p.adjustPois()); }, "adjustpois", "null", "false", "false"},
    };
    return cases;
}

TEST(KaironArtifactProviderOperations, each_operation_sends_one_request_and_returns_the_answer_as_it_came)
{
    // One client and one provider serve the whole table, so no call may leave the provider in a
    // state that disturbs the rows after it.
    auto client = boost::make_shared<ScriptedClient>();
    Provider provider(client);
    pilotdeck::test::expectFeatureOperations(*client, provider, operationCases());
}

// Not found included: a missing point is an error, never an empty success.
TEST(KaironArtifactProviderOperations, a_failed_request_throws_its_error_unchanged)
{
    // Pairs the error a request fails with and the name of the exception the caller must see.
    struct Case {
        int error;
        const char* exception;
    };
    const Case cases[] = {
        {7, "UnsupportedCommandException"},
        {3, "ConnectionLostException"},
        {404, "HttpNotFoundException"},
    };
    // The operations return a container of points, a container of lines and a flag, so the error
    // has to win over each of these kinds of result.
    struct Operation {
        const char* word;
        std::function<void(Provider&)> call;
    };
    const Operation operations[] = {
        {"getpois", [](Provider& p) { p.getPois(); }},
        {"getlines", [](Provider& p) { p.getLines(trackUsage); }},
        {"addpoi", [](Provider& p) { p.addPoi(samplePoi()); }},
    };
    // Runs the full cross product, three errors by three operations, which makes nine checks. A
    // fresh client for each pair keeps a scripted failure from reaching the next one.
    for (const Case& c : cases) {
        for (const Operation& operation : operations) {
            auto client = boost::make_shared<ScriptedClient>();
            Provider provider(client);
            // The failure has to be scripted before the call, since the provider sends its request
            // within it.
            client->on(operation.word, ScriptedClient::fail(c.error));
            EXPECT_EQ(pilotdeck::test::outcomeOf([&] { operation.call(provider); }), c.exception)
                << operation.word << " error " << c.error;
        }
    }
}

// A usage outside the robot's words cannot be put into a request.
TEST(KaironArtifactProviderOperations, a_usage_the_robot_has_no_word_for_is_refused_before_anything_is_sent)
{
    auto client = boost::make_shared<ScriptedClient>();
    Provider provider(client);
    // The value 42 is neither of the usages that have a word in this file, and the cast is the way
    // to produce it in a scoped enum.
    const auto unknown = static_cast<ArtifactUsage>(42);
    // Both ways of using the value are tried: getRectangleAreas puts it into the arguments, and
    // addLine also chooses the request word by it.
    EXPECT_THROW(provider.getRectangleAreas(unknown), std::invalid_argument);
    EXPECT_THROW(provider.addLine(unknown, storedLine), std::invalid_argument);
    // The exceptions alone would not prove the order; an empty call list shows that the usage was
    // refused before a request went out.
    EXPECT_TRUE(client->calls().empty());
}

TEST(KaironArtifactProviderOperations, a_robot_that_never_answers_times_out)
{
    auto client = boost::make_shared<ScriptedClient>();
    // The second argument limits how long a call waits for its answer. A short limit keeps the
    // test quick, as it has to run out in full.
    Provider provider(client, std::chrono::milliseconds(30));
    // The reply is scripted but never delivered, so the call can end through the time limit alone.
    client->on("clearpois", ScriptedClient::reply(Json::Value(true), ScriptedClient::Delivery::Never));
    EXPECT_THROW(provider.clearPois(), ConnectionTimeOutException);
}

TEST(KaironArtifactProviderImpl, identity_is_answered_without_a_client_and_keeps_the_location_providers_id)
{
    // With a null client, the calls below must be answered from the provider itself; if one of
    // them began to use the client, this test would break.
    Provider provider(nullptr);
    EXPECT_EQ(provider.getId(), "vemo.features.location_provider");
    EXPECT_EQ(provider.getDescription(), "Artifact provider provides robot pose and environment maps");
    EXPECT_EQ(provider.getVersion(), core::FeatureVersion{});
    // Starting and stopping report success even though there is no connection to open or close.
    EXPECT_TRUE(provider.start());
    EXPECT_TRUE(provider.stop());
}

} // namespace
} // namespace vemo::robot_platforms::detail
