// REST replies as the operations' callbacks see them: HTTP status, body and
// the result type's decoding, over the fake REST robot; the map download's
// binary package.
#include "robot_platforms/detail/kairon_rest_decoder.h"

#include "core/action_status.h"
#include "core/line.h"
#include "core/pose.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/location_provider/bitmap_map.h"
#include "robot_platforms/detail/kairon_location_commands.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "robot_platforms/detail/objects/map_package.h"
#include "sdk/robot_platforms/detail/kairon_https_client_fixture.h"
#include "support/json_text.h"
#include "system/serialization/buffer_stream_adaptor.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail::test {
namespace {

namespace lp = features::location_provider;
using features::impact_sensor::ImpactSensorValue;

// One row per result type, all on one path; a reply's decoding depends only on the type.
template <typename T>
inline constexpr KaironCommand<T()> probe{nullptr, {}, {"GET", "probe"}};

// The tables need one overload for each result type they print. It must stand above as(), because
// a later one would be found at instantiation only in the argument type's own namespaces. A plain
// char pointer would convert to bool here rather than to std::string.
std::string text(int value) { return std::to_string(value); }
std::string text(bool value) { return value ? "true" : "false"; }
// The quotes keep an empty text visible: a failed decode shows as '' instead of nothing.
std::string text(const std::string& value) { return "'" + value + "'"; }
std::string text(core::ActionStatus status) { return std::to_string(static_cast<int>(status)); }
// The time is printed too, so a bare 3.5 shows as 3.500000@0 and proves that the time stayed zero.
std::string text(const ImpactSensorValue& v) { return std::to_string(v.value) + "@" + std::to_string(v.time); }
// std::map iterates in ascending signed order, so key -3 is printed before 1 whatever the order of
// the members in the body.
std::string text(const std::map<int32_t, ImpactSensorValue>& values)
{
    std::string out = "{";
    for (const auto& [id, value] : values)
        out += std::to_string(id) + ":" + text(value) + ";";
    return out + "}";
}
std::string text(const Json::Value& value) { return pilotdeck::test::compactJson(value); }
// Only the count is shown, so a row with this type proves how many entries were decoded, not what
// they say.
std::string text(const std::vector<std::string>& words) { return std::to_string(words.size()) + " words"; }
// An empty list gives an empty text, which is why the refused list of lines expects just "9|".
std::string text(const std::vector<core::Line>& lines)
{
    std::string out;
    for (const core::Line& line : lines)
        out += std::to_string(line.id) + "@" + std::to_string(line.endX) + ";";
    return out;
}
std::string text(const objects::KaironKdkVersionInfo& version) { return version.kdk_version; }
std::string text(const Pose& pose) { return std::to_string(pose.x); }

using Send = std::function<void(ProbeClient&, RestOutcomes&)>;

// Makes the call of a row: it sends the probe row of type T and records the error value with the
// result's text. A void result has no value to print and records "-".
template <typename T>
Send as()
{
    return [](ProbeClient& client, RestOutcomes& outcomes) {
        // The choice has to be made with if constexpr: const T& is ill-formed for void, and only a
        // discarded branch escapes instantiation.
        if constexpr (std::is_void<T>::value)
            client.sendRow(probe<void>, [&](const auto& e) { outcomes.add(e, "-"); });
        else
            client.sendRow(probe<T>, [&](const auto& e, const T& v) { outcomes.add(e, text(v)); });
    };
}

// The outcome is the error value, a bar and the result's text: "404|0" is error 404 with an int
// left at its default.
struct ReplyCase {
    const char* name;
    Send send;
    int status;
    const char* body;
    const char* outcome;
};

// Runs the rows in order over one robot and one client. Row i reads outcome i, so each send must
// complete exactly once; a second completion would shift the outcomes of the rows after it.
void expectReplies(const std::vector<ReplyCase>& cases)
{
    FakeRestRobot robot;
    // Declared before the client, so it is destroyed after it; the callbacks hold it by reference.
    RestOutcomes outcomes;
    auto client = connectedProbeClient(robot);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ReplyCase& c = cases[i];
        // All rows share one path, so the reply has to be set anew before each send.
        robot.on("GET", "/api/core/probe", FakeRestRobot::reply(c.status, c.body));
        c.send(*client, outcomes);
        EXPECT_EQ(outcomes.text(i), c.outcome) << c.name;
    }
}

// Two groups are fixed here: 400, 401, 403, 404, 500 and 504 come through as themselves, while the
// other statuses in the table, redirects included, become 500. The body never reaches the result:
// 404 with body 7 gives "404|0".
TEST(KaironRestDecoder, error_statuses_give_their_value_or_500_and_the_default_for_every_variant)
{
    // This body would decode to x = 3, so an x of 0 in the outcome proves that an error reply's
    // body was not used.
    const char* posed = R"({"x":3})";
    expectReplies({
        {"generic 404", as<int>(), 404, "7", "404|0"},
        {"generic 404 of a map result", as<std::map<int32_t, ImpactSensorValue>>(), 404, "{}", "404|{}"},
        {"record 404", as<Pose>(), 404, posed, "404|0.000000"},
        {"bool 404", as<bool>(), 404, "true", "404|false"},
        {"no result 404", as<void>(), 404, "", "404|-"},
        {"generic 400", as<int>(), 400, "7", "400|0"},
        {"bool 401", as<bool>(), 401, "", "401|false"},
        {"no result 403", as<void>(), 403, "", "403|-"},
        {"string 500", as<std::string>(), 500, "\"x\"", "500|''"},
        {"record 504", as<Pose>(), 504, posed, "504|0.000000"},
        {"402", as<int>(), 402, "1", "500|0"},
        {"405", as<bool>(), 405, "1", "500|false"},
        {"418", as<void>(), 418, "", "500|-"},
        {"501", as<int>(), 501, "1", "500|0"},
        {"503", as<int>(), 503, "1", "500|0"},
        {"599", as<int>(), 599, "1", "500|0"},
        {"a redirect that is the final reply", as<int>(), 302, "1", "500|0"},
        {"not modified", as<void>(), 304, "", "500|-"},
    });
}

// The type alone decides what is readable. A bool takes numbers, with 2 as true and 0.5 as false,
// but refuses an object. A void result completes with 0 even over a broken body. A sensor map
// skips the member "x", whose name is no number, and turns an array into an empty map without
// error, whereas a list type given a number ends in 9.
TEST(KaironRestDecoder, success_bodies_decode_by_the_result_type_and_unreadable_ones_give_9)
{
    expectReplies({
        {"number", as<int>(), 200, "5", "0|5"},
        {"comment before the number", as<int>(), 200, "/* five */ 5", "0|5"},
        {"string for a number", as<int>(), 200, "\"5\"", "9|0"},
        {"empty body", as<int>(), 200, "", "9|0"},
        {"not JSON", as<Pose>(), 200, "{x:", "9|0.000000"},
        {"record", as<Pose>(), 201, R"({"x":3})", "0|3.000000"},
        {"bool from 2", as<bool>(), 200, "2", "0|true"},
        {"bool from 0", as<bool>(), 200, "0", "0|false"},
        {"bool from null", as<bool>(), 200, "null", "0|false"},
        {"bool from a real below 1", as<bool>(), 200, "0.5", "0|false"},
        {"bool from true", as<bool>(), 200, "true", "0|true"},
        {"bool from an object", as<bool>(), 200, "{}", "9|false"},
        {"bool from an empty body", as<bool>(), 200, "", "9|false"},
        {"no result reads no body", as<void>(), 204, "", "0|-"},
        {"no result ignores a bad body", as<void>(), 200, "{x:", "0|-"},
        {"text from a number", as<std::string>(), 200, "12", "0|'12'"},
        {"text from an array", as<std::string>(), 200, "[]", "9|''"},
        {"action status code", as<core::ActionStatus>(), 200, R"({"code":4})", "0|4"},
        {"action status of an empty object", as<core::ActionStatus>(), 200, "{}", "0|0"},
        {"action status of a number", as<core::ActionStatus>(), 200, "4", "9|0"},
        {"bare sensor value", as<ImpactSensorValue>(), 200, "3.5", "0|3.500000@0"},
        {"sensor values by numeric member", as<std::map<int32_t, ImpactSensorValue>>(), 200,
         R"({"1":0.5,"x":2,"-3":1})", "0|{-3:1.000000@0;1:0.500000@0;}"},
        {"sensor values of an array", as<std::map<int32_t, ImpactSensorValue>>(), 200, "[1]", "0|{}"},
        {"root value whole", as<Json::Value>(), 200, R"({"b":[1,2]})", R"(0|{"b":[1,2]})"},
        {"list", as<std::vector<std::string>>(), 200, R"(["a","b"])", "0|2 words"},
        {"number for a list", as<std::vector<std::string>>(), 200, "3", "9|0 words"},
        {"lines in their REST form", as<std::vector<core::Line>>(), 200,
         R"([{"id":4,"startp":{"x":0,"y":0},"endp":{"x":2.5,"y":1}}])", "0|4@2.500000;"},
        {"number for a REST-form list", as<std::vector<core::Line>>(), 200, "3", "9|"},
        {"version as bare text", as<objects::KaironKdkVersionInfo>(), 200, "\"2.1.0\"", "0|2.1.0"},
    });
}

TEST(KaironRestDecoder, transport_failure_reaches_the_callback_as_8)
{
    FakeRestRobot robot;
    RestOutcomes outcomes;
    auto client = connectedProbeClient(robot);
    // The header announces nine bytes and only the two of "12" follow, so the reply is incomplete
    // although its status is 200 and the part received would parse as a number.
    robot.on("GET", "/api/core/probe", FakeRestRobot::replyRaw("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n12"));
    as<int>()(*client, outcomes);
    EXPECT_EQ(outcomes.text(0), "8|0");
    // A void result reads no body, yet the transfer still has to finish, so the cut reply fails
    // here as well.
    as<void>()(*client, outcomes);
    EXPECT_EQ(outcomes.text(1), "8|-");
}

// Overwrites one byte, not a wider word. The package is taken by value, so each row alters its own
// copy; the offset must lie inside it, as operator[] does not check.
std::string withWord(std::string package, std::size_t offset, uint8_t value)
{
    package[offset] = static_cast<char>(value);
    return package;
}

// The reply body is binary here instead of JSON. A package that cannot be read gives 9 and a null
// map, while an error status keeps its own value even when the body is a good package.
TEST(KaironRestDecoder, map_download_reads_the_binary_package_and_refuses_what_the_package_reader_refuses)
{
    FakeRestRobot robot;
    RestOutcomes outcomes;
    auto client = connectedProbeClient(robot);
    const std::string package = bitmapPackage();
    struct Download {
        const char* name;
        int status;
        // A std::string carries its length, so zero bytes inside a package do not end the body as
        // they would with the const char* of ReplyCase.
        std::string body;
        const char* outcome;
    };
    // The altered rows start from the package that the first row reads successfully, so each
    // differs from a good download in one point: a changed byte or the cut after 20 bytes.
    const std::vector<Download> downloads = {
        {"bitmap", 200, package, "0|2x2:1,2,3,4"},
        {"not found", 404, package, "404|null"},
        {"map type 4", 200, withWord(package, 2, 4), "9|null"},
        {"hidden map kind 30", 200, withWord(package, 6, 30), "9|null"},
        {"local hidden map kind 40", 200, withWord(package, 6, 40), "9|null"},
        {"cut short", 200, package.substr(0, 20), "9|null"},
        {"empty", 200, "", "9|null"},
    };
    for (std::size_t i = 0; i < downloads.size(); ++i) {
        robot.on("GET", "/api/core/locationprovider/map", FakeRestRobot::reply(downloads[i].status, downloads[i].body));
        client->getMapData(lp::MapType::Bitmap, RectangleF(), lp::MapKind(10),
                           [&](const boost::system::error_code& e, const lp::Map& map) {
                               std::string shown = "null";
                               // A failed download hands over a null map, so dimension and cells
                               // are read only behind this check.
                               if (!map.isNull()) {
                                   shown = std::to_string(map.getMapDimension().x()) + "x" +
                                           std::to_string(map.getMapDimension().y()) + ":";
                                   const std::vector<uint8_t>& cells = map.getMapData();
                                   for (std::size_t c = 0; c < cells.size(); ++c)
                                       shown += (c == 0 ? "" : ",") + std::to_string(cells[c]);
                               }
                               outcomes.add(e, shown);
                           });
        EXPECT_EQ(outcomes.text(i), downloads[i].outcome) << downloads[i].name;
    }
    ASSERT_TRUE(robot.waitForRequests(downloads.size()));
    // Each row makes the same call, so the first request can stand for them all.
    const FakeRestRequest request = robot.requests().front();
    EXPECT_EQ(request.method, "GET");
    // The default rectangle shows up as "partially":false with no area members, kind 10 is sent as
    // a number and Bitmap as type 0. The final newline is part of the body.
    EXPECT_EQ(request.body, "{\"kind\":10,\"partially\":false,\"type\":0}\n");
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
