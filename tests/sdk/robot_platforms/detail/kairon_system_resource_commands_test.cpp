/*
 * Pins the system-resource operations of two clients: the command word and arguments one sends
 * over TCP, the method, path and body the other sends over HTTPS, and how both decode replies. A
 * table row holds a call, the expected request, a canned reply and the text its result should
 * give; expectCommandCases and expectRouteCases run the rows. The callbacks boil decoded results
 * down to text through Summary, so rows with different result types share one table. Separate
 * tests cover operations that complete locally without sending over TCP, and the words that
 * artifact usages turn into.
 */
#include "robot_platforms/detail/kairon_system_resource_commands.h"

#include "core/imu_raw_adc_data.h"
#include "core/imu_tresh_test_data.h"
#include "features/internal_event_message.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/device_info.h"
#include "features/system_resource/kairon_private_config.h"
#include "features/system_resource/laser_scan.h"
#include "features/system_resource/network_mode.h"
#include "features/system_resource/network_status.h"
#include "features/system_resource/operation_audit_log.h"
#include "features/system_resource/power_status.h"
#include "features/system_resource/system_resource_command_args.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"
#include "robot_platforms/detail/objects/system_resource_info.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "robot_platforms/objects/request_user_defined_object.h"
#include "robot_platforms/objects/response_user_defined_object.h"
#include "sdk/robot_platforms/detail/kairon_command_cases.h"
#include "sdk/robot_platforms/detail/kairon_route_cases.h"

#include <thread>

namespace vemo::robot_platforms::detail {
namespace {

namespace sr = features::system_resource;
using detail::text;
using pilotdeck::test::compactJson;
using robot_platforms::objects::RequestUserDefinedObject;
using robot_platforms::objects::ResponseUserDefinedObject;

// The reply, in compact form, must come back unchanged.
CommandCase syncTimeCase(const char* name, const char* compactReply)
{
    return {name, [](KaironTcpClient& c, Summary s) {
                // syncTime hands over the raw Json::Value, so one text can serve as both the
                // scripted reply and the expected result. It must already be compact, or the
                // comparison would fail on spacing alone.
                c.syncTime([s](auto& e, const Json::Value& v) { s(e, compactJson(v)); });
            }, "heartbeat", R"({"operation":"synctime"})", compactReply, compactReply};
}

const std::vector<CommandCase>& systemResourceCases()
{
    // Built on first use and kept for the rest of the run. A row reads: name, call, command word,
    // arguments as JSON text, scripted reply, expected text. An operation without arguments sends
    // null. The callbacks copy s, because a reply may arrive after the row's call has returned.
    static const std::vector<CommandCase> cases = {
        {"getSystemResource", [](KaironTcpClient& c, Summary s) {
             c.getSystemResource([s](auto& e, const objects::SystemResourceInfo& r) {
                 // board_temperature10 holds ten times the temperature, and the conversion to a
                 // whole number drops the rest: 457 gives 45, not 46. on_dock is in the reply but
                 // not in this text.
                 s(e, text(r.battery_percentage) + "," + text(r.board_temperature) + "," + text(r.is_charging) +
                          "," + text(r.dcin_connected));
             });
         }, "getsystemresource", "null",
         R"({"battery_percentage":80,"board_temperature10":457,"is_charging":true,"dcin_connected":false,"on_dock":true})",
         "80,45,true,false"},
        {"getPowerStatus", [](KaironTcpClient& c, Summary s) {
             c.getPowerStatus([s](auto& e, const sr::PowerStatus& p) {
                 // sleepMode arrives as a word and is turned into an enum; asleep has the value 3.
                 s(e, text(p.batteryPercentage) + "," + text(static_cast<int>(p.sleepMode)));
             });
         }, "getpowerstatus", "null", R"({"batteryPercentage":55,"isCharging":true,"sleepMode":"asleep"})", "55,3"},
        {"wakeUp", [](KaironTcpClient& c, Summary s) { c.wakeUp([s](auto& e) { s(e, "done"); }); },
         "wakeup", "null", R"({"anything":1})", "done"},
        {"hibernate", [](KaironTcpClient& c, Summary s) { c.hibernate([s](auto& e) { s(e, "done"); }); },
         "hibernate", "null", "{}", "done"},
        {"getKdkVersion", [](KaironTcpClient& c, Summary s) {
             // Over TCP the reply is an object with its own timestamp; the HTTPS row reads a bare
             // string instead.
             c.getKdkVersion([s](auto& e, const objects::KaironKdkVersionInfo& v) {
                 s(e, v.kdk_version + "@" + std::to_string(v.timestamp));
             });
         }, "getkdkversion", "null", R"({"timestamp":12,"kdk_version":"1.2"})", "1.2@12"},
        {"getLaserScan", [](KaironTcpClient& c, Summary s) {
             c.getLaserScan([s](auto& e, const sr::LaserScan& scan) {
                 // isNull is asked first, so a null scan shows up as the word null and its getters
                 // are not called.
                 s(e, scan.isNull() ? "null" : std::to_string(scan.getLaserPoints().size()) + "@" +
                                                   std::to_string(scan.getTimestamp()));
             });
         }, "getlaserscan", "null", R"({"x":1,"y":2,"yaw":0.5,"laser_points":"","timestamp":3})", "0@3"},
        {"getDeviceInfo", [](KaironTcpClient& c, Summary s) {
             c.getDeviceInfo([s](auto& e, const sr::DeviceInfo& d) { s(e, d.deviceID() + "," + text(d.modelId())); });
         }, "getdeviceinfo", "null", R"({"deviceID":"D1","modelId":3})", "D1,3"},
        {"getImuThreshTestData", [](KaironTcpClient& c, Summary s) {
             c.getImuThreshTestData([s](auto& e, const core::ImuTreshTestData& d) { s(e, std::to_string(d.thresh)); });
         }, "getimuthreshtesth", "null", R"({"thresh":4,"sum_yaw":1.5})", "4"},
        {"getImuRawData", [](KaironTcpClient& c, Summary s) {
             c.getImuRawData([s](auto& e, const core::IMURawADCData& d) {
                 s(e, text(d.acc_z) + "@" + std::to_string(d.timestamp));
             });
         }, "getimurawdata", "null", R"({"acc_z":100,"timestamp":9})", "100@9"},
        {"restartModule with a mode the client does not know", [](KaironTcpClient& c, Summary s) {
             // 99 must go out as it is: the client passes the enum's number on without refusing
             // it. The reply also shows that a bool can be read from an object, where code 0 means
             // false.
             c.restartModule(sr::RestartMode(99), [s](auto& e, bool v) { s(e, text(v)); });
         }, "restartmodule", R"({"restartMode":99})", R"({"code":0})", "false"},
        {"startCalibration", [](KaironTcpClient& c, Summary s) {
             // The callback gets an error code alone, so done shows just that it ran; the true in
             // the reply is not passed on.
             c.startCalibration(sr::CalibrationType(2), [s](auto& e) { s(e, "done"); });
         }, "startcalibration", R"({"calibration_type":2})", "true", "done"},
        {"stopCalibration", [](KaironTcpClient& c, Summary s) { c.stopCalibration([s](auto& e) { s(e, "done"); }); },
         "stopclabration", "null", "true", "done"},
        {"setSystemParameter", [](KaironTcpClient& c, Summary s) {
             // The value stays a string on the wire: 0.5 is sent in quotes and not turned into a
             // number.
             c.setSystemParameter("base.speed", "0.5", [s](auto& e, bool v) { s(e, text(v)); });
         }, "setsystemparameter", R"({"param":"base.speed","value":"0.5"})", "true", "true"},
        {"getSystemParameter", [](KaironTcpClient& c, Summary s) {
             c.getSystemParameter("base.speed", [s](auto& e, const std::string& v) { s(e, v); });
         }, "getsystemparameter", R"({"param":"base.speed"})", R"("0.7")", "0.7"},
        {"getRobotHealth", [](KaironTcpClient& c, Summary s) {
             // The list arrives under the name baseError and ends up in the field errors.
             c.getRobotHealth([s](auto& e, const sr::BaseHealthInfo& h) {
                 // The empty check keeps errors[0] from being read when the list is missing; the
                 // code then shows as 0. The scripted reply gives true, one error and its code 17.
                 s(e, text(h.hasError) + "," + std::to_string(h.errors.size()) + "," +
                          std::to_string(h.errors.empty() ? 0 : h.errors[0].errorCode));
             });
         }, "getrobothealth", "null", R"({"hasError":true,"baseError":[{"errorCode":17}]})", "true,1,17"},
        {"clearRobotHealth", [](KaironTcpClient& c, Summary s) {
             // The error code is the whole argument, a bare 17 rather than an object.
             c.clearRobotHealth(17, [s](auto& e) { s(e, "done"); });
         }, "clearrobothealth", "17", "true", "done"},
        {"configNetwork without options", [](KaironTcpClient& c, Summary s) {
             // An empty option map is sent as null, not as an empty object.
             c.configNetwork(sr::NetworkMode(1), {}, [s](auto& e, bool v) { s(e, text(v)); });
         }, "confignetwork", R"({"networkmode":1,"option":null})", "true", "true"},
        {"configNetwork with one option", [](KaironTcpClient& c, Summary s) {
             // The reply takes the other form a bool can have: code 1 in an object means true,
             // just as code 0 means false for restartModule.
             c.configNetwork(sr::NetworkMode(2), {{"ssid", "lab"}}, [s](auto& e, bool v) { s(e, text(v)); });
         }, "confignetwork", R"({"networkmode":2,"option":{"ssid":"lab"}})", R"({"code":1})", "true"},
        {"getNetworkStatus", [](KaironTcpClient& c, Summary s) {
             c.getNetworkStatus([s](auto& e, const sr::NetworkStatus& n) {
                 // count guards at, which would throw on a missing key; a lost entry shows as a
                 // question mark instead.
                 s(e, n.status.count("ip") ? n.status.at("ip") : "?");
             });
         }, "getnetworkstatus", "null", R"({"networkstatus":{"ip":"10.0.0.2"}})", "10.0.0.2"},
        {"startHeartbeat", [](KaironTcpClient& c, Summary s) {
             // 4294967295 is the largest uint32_t. The token does not fit a signed 32-bit number,
             // so this row fails if the decoding goes through int.
             c.startHeartbeat(5000, [s](auto& e, uint32_t token) { s(e, std::to_string(token)); });
         }, "heartbeat", R"({"operation":"start","timeout":5000})", "4294967295", "4294967295"},
        {"refreshHeartbeat sends the token unsigned", [](KaironTcpClient& c, Summary s) {
             // The same limit on the way out: a signed 32-bit conversion would send -1.
             c.refreshHeartbeat(4294967295u, [s](auto& e) { s(e, "done"); });
         }, "heartbeat", R"({"operation":"refresh","token":4294967295})", "true", "done"},
        {"stopHeartbeat", [](KaironTcpClient& c, Summary s) { c.stopHeartbeat(7, [s](auto& e) { s(e, "done"); }); },
         "heartbeat", R"({"operation":"stop","token":7})", "true", "done"},
        syncTimeCase("syncTime object", R"({"t":1})"),
        syncTimeCase("syncTime array", "[1,2]"),
        syncTimeCase("syncTime string", R"("x")"),
        syncTimeCase("syncTime number", "12"),
        {"getBinaryConfig", [](KaironTcpClient& c, Summary s) {
             // The reply is a JSON string, and the callback gets its content without the quotes.
             c.getBinaryConfig([s](auto& e, const std::string& v) { s(e, v); });
         }, "getbinaryconfig", "null", R"("bin")", "bin"},
        {"getRobotConfig", [](KaironTcpClient& c, Summary s) {
             c.getRobotConfig([s](auto& e, const std::string& v) { s(e, v); });
         }, "getrobotconfig", "null", R"("cfg")", "cfg"},
        {"updateBinaryConfig", [](KaironTcpClient& c, Summary s) {
             // The config is nested under config_to_update with its numbers unchanged: 1 stays an
             // integer and 2.5 keeps its fraction.
             c.updateBinaryConfig(pilotdeck::test::parseJson(R"({"a":[1,2.5]})"), [s](auto& e, bool v) { s(e, text(v)); });
         }, "updatebinaryconfig", R"({"config_to_update":{"a":[1,2.5]}})", "true", "true"},
        {"updateRobotConfig", [](KaironTcpClient& c, Summary s) {
             // A default Json::Value is null; the member is still sent, with null as its value.
             c.updateRobotConfig(Json::Value(), [s](auto& e, bool v) { s(e, text(v)); });
         }, "updaterobotconfig", R"({"custom_config":null})", "true", "true"},
        {"setPrivateConfig", [](KaironTcpClient& c, Summary s) {
             sr::KaironPrivateConfig config;
             // The number 3 is cast straight to the enum and comes out as 3 in type. Type, id and
             // config get distinct values, so a mix-up between them would show in the arguments.
             config.type = sr::PrivateConfigType(3);
             config.id = "x";
             config.config = pilotdeck::test::parseJson(R"({"k":1})");
             c.setPrivateConfig(config, [s](auto& e, bool v) { s(e, text(v)); });
         }, "setprivateconfig", R"({"config":{"k":1},"id":"x","type":3})", "true", "true"},
        {"getPrivateConfig sends the bare type", [](KaironTcpClient& c, Summary s) {
             // The type is the whole argument here, a bare 3, while setPrivateConfig sends it as a
             // member of an object.
             c.getPrivateConfig(sr::PrivateConfigType(3), [s](auto& e, const sr::KaironPrivateConfig& p) {
                 // Type, id and config all go into the text, so a swapped or lost member shows.
                 s(e, text(static_cast<int>(p.type)) + "," + p.id + "," + compactJson(p.config));
             });
         }, "getprivateconfig", "3", R"({"type":3,"id":"x","config":{"k":1}})", R"(3,x,{"k":1})"},
        {"getRobotFeaturesInfo", [](KaironTcpClient& c, Summary s) {
             c.getRobotFeaturesInfo([s](auto& e, const std::string& v) { s(e, v); });
         }, "getrobotfeaturesinfo", "null", R"("features")", "features"},
        {"sendInternalEvent", [](KaironTcpClient& c, Summary s) {
             features::InternalEventMessage event;
             event.internal_event = 5;
             // args is free-form JSON and is sent as a nested object beside the event number, not
             // as quoted text.
             event.args = pilotdeck::test::parseJson(R"({"a":1})");
             c.sendInternalEvent(event, [s](auto& e) { s(e, "done"); });
         }, "sendinternalevent", R"({"args":{"a":1},"internal_event":5})", "true", "done"},
        {"getOperationAuditLogs", [](KaironTcpClient& c, Summary s) {
             c.getOperationAuditLogs([s](auto& e, const std::vector<sr::OperationAuditLog>& logs) {
                 // The size check guards logs[0] and also catches extra entries: only a list of
                 // exactly one gives the address and content.
                 s(e, logs.size() == 1 ? logs[0].peer_ip + "," + logs[0].content : "?");
             });
         }, "getoperationauditlogs", "null", R"([{"timestamp":1,"peer_ip":"1.2.3.4","content":"login"}])",
         "1.2.3.4,login"},
        {"sendAndRecvUserDefinedCbusMessage", [](KaironTcpClient& c, Summary s) {
             RequestUserDefinedObject request;
             // Three payload elements go out as one encoded string. The reply carries the same
             // string back, so its decoded size must be 3 again, which with result 4 gives 3,4.
             request.payload = {1, 2, 3};
             c.sendAndRecvUserDefinedCbusMessage(request, [s](auto& e, const ResponseUserDefinedObject& r) {
                 s(e, std::to_string(r.payload.size()) + "," + text(r.result));
             });
         }, "sendandrecvuserdefinedcbusmessage", R"({"payload":"UkxFgX8DAAAAAQID"})",
         R"({"payload":"UkxFgX8DAAAAAQID","result":4})", "3,4"},
        {"voiceRespond", [](KaironTcpClient& c, Summary s) { c.voiceRespond([s](auto& e) { s(e, "done"); }); },
         "voicerespond", "null", "true", "done"},
    };
    return cases;
}

TEST(KaironTcpClientSystemResourceCommands, each_operation_sends_its_word_and_args_and_decodes_its_reply)
{
    expectCommandCases(systemResourceCases());
}

// An operation for which the TCP client has no command. defaultResult is the text of the value
// that the callback gets along with the error.
struct SilentCase {
    const char* name;
    std::function<void(KaironTcpClient&, Summary)> call;
    const char* defaultResult;
};

const std::vector<SilentCase>& silentCases()
{
    // The callbacks must get a default value besides the error: 0 for the numbers and false for
    // the flags. The HTTPS client has routes for these same operations, as the route table below
    // shows.
    static const std::vector<SilentCase> cases = {
        {"getBatteryPercentage",
         [](KaironTcpClient& c, Summary s) { c.getBatteryPercentage([s](auto& e, int v) { s(e, text(v)); }); }, "0"},
        {"getBatteryIsCharging",
         [](KaironTcpClient& c, Summary s) { c.getBatteryIsCharging([s](auto& e, bool v) { s(e, text(v)); }); }, "false"},
        {"getDcIsConnected",
         [](KaironTcpClient& c, Summary s) { c.getDcIsConnected([s](auto& e, bool v) { s(e, text(v)); }); }, "false"},
        {"getBoardTemperature",
         [](KaironTcpClient& c, Summary s) { c.getBoardTemperature([s](auto& e, int v) { s(e, text(v)); }); }, "0"},
    };
    return cases;
}

TEST(KaironTcpClientSystemResourceCommands,
     operations_without_a_command_complete_on_the_calling_thread_with_unsupported_and_send_nothing)
{
    using pilotdeck::test::FakeRobot;
    FakeRobot robot;
    // This command is sent once before and once after the silent calls, so that traffic of theirs
    // would show up between two known requests.
    robot.on("getpowerstatus", FakeRobot::reply(Json::Value(Json::objectValue)));
    auto client = connectedClient(robot);
    // Sends one real request and waits for its callback, so the request is finished before the
    // next step starts.
    const auto powerStatus = [&] {
        std::promise<void> done;
        client->getPowerStatus([&](auto&, auto&) { done.set_value(); });
        getWithin(done.get_future(), "getPowerStatus");
    };
    powerStatus();
    // Kept to tell a completion on the calling thread from one on another thread.
    const std::thread::id caller = std::this_thread::get_id();
    for (const SilentCase& c : silentCases()) {
        // Stays like this if the callback does not run, so the failed comparison names the cause.
        std::string outcome = "not called";
        // Writes to a local variable by reference and without a lock, which relies on the callback
        // running on this thread before the call returns.
        c.call(*client, [&](const boost::system::error_code& e, const std::string& value) {
            const bool here = std::this_thread::get_id() == caller;
            // The category is compared as well as the number, since 7 in another category would be
            // a different error.
            const bool kairon = e.category() == kairon::kairon_category();
            // Joins thread, category, error value and result into one text, so a single comparison
            // covers all four; getBatteryPercentage must give caller|kairon|7|0.
            outcome = std::string(here ? "caller" : "other") + "|" + (kairon ? "kairon" : e.category().name()) +
                      "|" + std::to_string(e.value()) + "|" + value;
        });
        // Completed before the operation returned.
        EXPECT_EQ(outcome, std::string("caller|kairon|7|") + c.defaultResult) << c.name;
    }
    powerStatus();
    // Waits until the second request is recorded; the exact count after it fails if a silent
    // operation sent a request of its own.
    ASSERT_TRUE(robot.waitForRequests(2));
    const std::vector<Json::Value> requests = robot.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Frames are counted too, so that something sent without being recorded as a request would be
    // noticed.
    EXPECT_EQ(robot.frames().size(), 2u);
    // Consecutive ids show that the silent calls did not even use up a request id.
    EXPECT_EQ(requests[1]["request_id"].asUInt(), requests[0]["request_id"].asUInt() + 1);
}

const std::vector<RouteCase>& systemResourceRoutes()
{
    // A row reads: name, call, HTTP method, path, body, reply body, expected text. flagged wraps
    // calls whose callback gets a bool, and acknowledged those whose callback gets just an error;
    // the other rows write their own callback because they pick members or convert the value.
    static const std::vector<RouteCase> cases = {
        {"getBatteryPercentage", [](KaironHttpsClient& c, Summary s) {
             c.getBatteryPercentage([s](auto& e, int v) { s(e, text(v)); });
         }, "GET", "systemresource/batterypercentage", "", "80", "80"},
        {"getBatteryIsCharging", flagged([](KaironHttpsClient& c, auto done) { c.getBatteryIsCharging(done); }),
         "GET", "systemresource/charging", "", "true", "true"},
        {"getDcIsConnected", flagged([](KaironHttpsClient& c, auto done) { c.getDcIsConnected(done); }),
         "GET", "systemresource/dc", "", "false", "false"},
        {"getPowerStatus", [](KaironHttpsClient& c, Summary s) {
             c.getPowerStatus([s](auto& e, const sr::PowerStatus& p) { s(e, text(p.batteryPercentage)); });
         }, "GET", "systemresource/powerstatus", "", R"({"batteryPercentage":55})", "55"},
        {"wakeUp", acknowledged([](KaironHttpsClient& c, auto done) { c.wakeUp(done); }),
         "POST", "systemresource/wakeup", "", "", "done"},
        {"hibernate", acknowledged([](KaironHttpsClient& c, auto done) { c.hibernate(done); }),
         "POST", "systemresource/hibernate", "", "", "done"},
        {"getBoardTemperature", [](KaironHttpsClient& c, Summary s) {
             // The route already gives the whole number: 45 stays 45, without the division by ten
             // that the system resource reply over TCP needs.
             c.getBoardTemperature([s](auto& e, int v) { s(e, text(v)); });
         }, "GET", "systemresource/boardtemperature", "", "45", "45"},
        {"getKdkVersion reads the bare text", [](KaironHttpsClient& c, Summary s) {
             // The body is just the version string, so there is no timestamp to read and it shows
             // as 0.
             c.getKdkVersion([s](auto& e, const objects::KaironKdkVersionInfo& v) {
                 s(e, v.kdk_version + "@" + std::to_string(v.timestamp));
             });
         }, "GET", "systemresource/kdkversion", "", R"("1.2")", "1.2@0"},
        {"getLaserScan", [](KaironHttpsClient& c, Summary s) {
             c.getLaserScan([s](auto& e, const sr::LaserScan& scan) { s(e, std::to_string(scan.getTimestamp())); });
         }, "GET", "systemresource/laserscan", "", R"({"x":1,"y":2,"yaw":0.5,"laser_points":"","timestamp":3})", "3"},
        {"getDeviceInfo", [](KaironHttpsClient& c, Summary s) {
             c.getDeviceInfo([s](auto& e, const sr::DeviceInfo& d) { s(e, d.deviceID()); });
         }, "GET", "systemresource/deviceinfo", "", R"({"deviceID":"D1","modelId":3})", "D1"},
        {"getImuThreshTestData", [](KaironHttpsClient& c, Summary s) {
             c.getImuThreshTestData([s](auto& e, const core::ImuTreshTestData& d) { s(e, std::to_string(d.thresh)); });
         }, "GET", "systemresource/imuthreshtestdata", "", R"({"thresh":4})", "4"},
        {"getImuRawData", [](KaironHttpsClient& c, Summary s) {
             c.getImuRawData([s](auto& e, const core::IMURawADCData& d) { s(e, text(d.acc_z)); });
         }, "GET", "systemresource/getimurawdata", "", R"({"acc_z":100})", "100"},
        {"restartModule sends the mode object", flagged([](KaironHttpsClient& c, auto done) {
             // The mode travels inside an object although it is the sole argument;
             // clearRobotHealth and getPrivateConfig send theirs bare.
             c.restartModule(sr::RestartMode(2), done);
         }), "POST", "systemresource/restartmodule", R"({"restartMode":2})", "true", "true"},
        {"setSystemParameter", flagged([](KaironHttpsClient& c, auto done) {
             c.setSystemParameter("base.speed", "0.5", done);
         }), "POST", "systemresource/systemparameter", R"({"param":"base.speed","value":"0.5"})", "true", "true"},
        {"getSystemParameter on the same path", [](KaironHttpsClient& c, Summary s) {
             // Reading and writing share a path and differ in the method: GET here, POST above.
             // The parameter name goes in the body of the GET, not in the path.
             c.getSystemParameter("base.speed", [s](auto& e, const std::string& v) { s(e, v); });
         }, "GET", "systemresource/systemparameter", R"({"param":"base.speed"})", R"("0.7")", "0.7"},
        {"getRobotHealth", [](KaironHttpsClient& c, Summary s) {
             c.getRobotHealth([s](auto& e, const sr::BaseHealthInfo& h) { s(e, text(h.hasError)); });
         }, "GET", "systemresource/getrobothealth", "", R"({"hasError":true,"baseError":[{"errorCode":17}]})", "true"},
        {"clearRobotHealth sends the bare number", acknowledged([](KaironHttpsClient& c, auto done) {
             // The bare 3 is the whole body. An empty reply body is enough for success, because
             // the callback takes no value.
             c.clearRobotHealth(3, done);
         }), "POST", "systemresource/clearrobothealth", "3", "", "done"},
        {"configNetwork without options", flagged([](KaironHttpsClient& c, auto done) {
             // As over TCP, an empty option map becomes null and the member is still sent.
             c.configNetwork(sr::NetworkMode(1), {}, done);
         }), "POST", "systemresource/confignetwork", R"({"networkmode":1,"option":null})", "true", "true"},
        {"configNetwork with options", flagged([](KaironHttpsClient& c, auto done) {
             c.configNetwork(sr::NetworkMode(2), {{"ssid", "lab"}}, done);
         }), "POST", "systemresource/confignetwork", R"({"networkmode":2,"option":{"ssid":"lab"}})", "true", "true"},
        {"getNetworkStatus", [](KaironHttpsClient& c, Summary s) {
             c.getNetworkStatus([s](auto& e, const sr::NetworkStatus& n) {
                 s(e, n.status.count("ip") ? n.status.at("ip") : "?");
             });
         }, "GET", "systemresource/getnetworkstatus", "", R"({"networkstatus":{"ip":"10.0.0.2"}})", "10.0.0.2"},
        {"getBinaryConfig", [](KaironHttpsClient& c, Summary s) {
             c.getBinaryConfig([s](auto& e, const std::string& v) { s(e, v); });
         }, "GET", "systemresource/getbinaryconfig", "", R"("bin")", "bin"},
        {"getRobotConfig", [](KaironHttpsClient& c, Summary s) {
             c.getRobotConfig([s](auto& e, const std::string& v) { s(e, v); });
         }, "GET", "systemresource/getrobotconfig", "", R"("cfg")", "cfg"},
        {"updateBinaryConfig", flagged([](KaironHttpsClient& c, auto done) {
             c.updateBinaryConfig(pilotdeck::test::parseJson(R"({"a":[1,2.5]})"), done);
         }), "POST", "systemresource/updatebinaryconfig", R"({"config_to_update":{"a":[1,2.5]}})", "true", "true"},
        {"updateRobotConfig copies the object member for member", flagged([](KaironHttpsClient& c, auto done) {
             // The input names b before a, but Json::Value keeps members sorted by key, so a comes
             // first in the expected body. The null under c must stay as a member and not be
             // dropped.
             c.updateRobotConfig(pilotdeck::test::parseJson(R"({"b":{"c":null},"a":"x"})"), done);
         }), "POST", "systemresource/updaterobotconfig", R"({"custom_config":{"a":"x","b":{"c":null}}})", "true",
         "true"},
        {"setPrivateConfig", flagged([](KaironHttpsClient& c, auto done) {
             // Storing uses PUT on the same path that getPrivateConfig reads with GET, so only the
             // method separates the two routes.
             sr::KaironPrivateConfig config;
             config.type = sr::PrivateConfigType(3);
             config.id = "x";
             config.config = pilotdeck::test::parseJson(R"({"k":1})");
             c.setPrivateConfig(config, done);
         }), "PUT", "systemresource/privateconfig", R"({"config":{"k":1},"id":"x","type":3})", "true", "true"},
        {"getPrivateConfig sends the bare type", [](KaironHttpsClient& c, Summary s) {
             // The body of this GET is the bare type 3, not an object with a type member.
             c.getPrivateConfig(sr::PrivateConfigType(3), [s](auto& e, const sr::KaironPrivateConfig& p) {
                 s(e, p.id + "," + compactJson(p.config));
             });
         }, "GET", "systemresource/privateconfig", "3", R"({"type":3,"id":"x","config":{"k":1}})", R"(x,{"k":1})"},
        {"getRobotFeaturesInfo", [](KaironHttpsClient& c, Summary s) {
             // This path starts with info/ and the one for the audit logs with system/v1/, so a
             // common systemresource/ prefix cannot be assumed for the whole table.
             c.getRobotFeaturesInfo([s](auto& e, const std::string& v) { s(e, v); });
         }, "GET", "info/getrobotfeaturesinfo", "", R"("features")", "features"},
        {"getOperationAuditLogs", [](KaironHttpsClient& c, Summary s) {
             c.getOperationAuditLogs([s](auto& e, const std::vector<sr::OperationAuditLog>& logs) {
                 s(e, logs.size() == 1 ? logs[0].content : "?");
             });
         }, "GET", "system/v1/auditlogs", "", R"([{"timestamp":1,"peer_ip":"1.2.3.4","content":"login"}])", "login"},
        {"sendAndRecvUserDefinedCbusMessage", [](KaironHttpsClient& c, Summary s) {
             // A GET that carries a body. The encoded payload and the decoded reply are the same
             // as in the TCP row, so both clients must agree on the encoding.
             RequestUserDefinedObject request;
             request.payload = {1, 2, 3};
             c.sendAndRecvUserDefinedCbusMessage(request, [s](auto& e, const ResponseUserDefinedObject& r) {
                 s(e, std::to_string(r.payload.size()) + "," + text(r.result));
             });
         }, "GET", "systemresource/sendandrecvuserdefinedcbusmessage", R"({"payload":"UkxFgX8DAAAAAQID"})",
         R"({"payload":"UkxFgX8DAAAAAQID","result":4})", "3,4"},
        {"voiceRespond", acknowledged([](KaironHttpsClient& c, auto done) { c.voiceRespond(done); }),
         "GET", "systemresource/voicerespond", "", "", "done"},
    };
    return cases;
}

TEST(KaironHttpsClientSystemResourceRoutes, each_operation_sends_its_method_path_and_body_and_decodes_its_reply)
{
    expectRouteCases(systemResourceRoutes());
}

TEST(KaironHttpsClientSystemResourceRoutes, usage_words_follow_the_prefix_directly_and_other_usages_are_refused)
{
    namespace ap = features::artifact_provider;
    // The accepted usages are not contiguous: 2, 5, 8 and 9 have no word and are tried below as
    // refused values.
    const std::vector<std::pair<int, const char*>> words = {
        {0, "walls"}, {1, "tracks"}, {3, "maintenance_area"}, {4, "forbidden_area"},
        {6, "elevator_area"}, {7, "dangerous_area"}, {10, "restricted_area"},
    };
    // The word is appended with nothing in between, so the prefix must bring its own slash: usage
    // 3 gives artifact/v1/lines/maintenance_area.
    for (const auto& [usage, word] : words)
        EXPECT_EQ(KaironHttpsClient::usageToString(ap::ArtifactUsage(usage), "artifact/v1/lines/"),
                  std::string("artifact/v1/lines/") + word);
    // These are the gaps between the accepted usages plus one value past each end, 11 and -1.
    for (const int usage : {2, 5, 8, 9, 11, -1}) {
        try {
            KaironHttpsClient::usageToString(ap::ArtifactUsage(usage), "p/");
            // Reached only when nothing was thrown. ADD_FAILURE records the failure without
            // leaving the loop, so the remaining usages are still tried.
            ADD_FAILURE() << usage << ": not refused";
        } catch (const std::invalid_argument& error) {
            // The message is checked as well as the type. An exception that is not a
            // std::invalid_argument is not caught here and fails the test.
            EXPECT_STREQ(error.what(), "usage") << usage;
        }
    }
}

} // namespace
} // namespace vemo::robot_platforms::detail
