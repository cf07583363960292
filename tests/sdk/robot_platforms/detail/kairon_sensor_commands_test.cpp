/*
 * Checks the sensor, firmware, diagnosis and shutdown operations of the two Kairon clients with
 * tables, sensorCases for the TCP client and sensorRoutes for the HTTPS client. A row calls one
 * operation and holds the request it should produce, the reply to feed back and the text the
 * decoded result should give. Callbacks turn a result into text and hand it to the Summary
 * together with the error, so that rows can be compared as plain strings. Two further tests cover
 * replies that cannot be decoded and caller text that must be refused before a request goes out.
 */
#include "robot_platforms/detail/kairon_sensor_commands.h"

#include "core/camera_type.h"
#include "core/navcore_shutdown_param.h"
#include "core/sensor_mask.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/statistics_provider/statistics_option.h"
#include "robot_platforms/detail/objects/update_info.h"
#include "robot_platforms/detail/objects/update_progress.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "sdk/robot_platforms/detail/kairon_command_cases.h"
#include "sdk/robot_platforms/detail/kairon_route_cases.h"

// Its own namespace: the test files beside it have texts of the same name.
namespace vemo::robot_platforms::detail::sensor_commands_test {
namespace {

namespace is = features::impact_sensor;
using detail::text;
using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;


// Gives the length first and then each byte in decimal, so {1, 2, 3} reads "3 bytes 1 2 3" and an
// empty vector "0 bytes". The using-declaration for detail::text above is needed beside these
// overloads: without it they would hide the ones for bool and int that the rows and the next
// function call.
std::string text(const std::vector<uint8_t>& bytes)
{
    std::string out = std::to_string(bytes.size()) + " bytes";
    for (uint8_t byte : bytes)
        out += " " + std::to_string(byte);
    return out;
}

// Joins the entries as id:flag; in list order, so one entry with id 4 and isAlways true reads
// "4:true;". An empty list gives an empty string, which is what the unreadable mask replies
// further down expect.
std::string text(const std::vector<core::SensorMaskEntry>& entries)
{
    std::string out;
    for (const core::SensorMaskEntry& entry : entries)
        out += std::to_string(entry.id) + ":" + text(entry.isAlways) + ";";
    return out;
}

// The helpers from here to maskCtrl are templates so that the TCP and the REST table make the same
// call and differ only in the request they expect. Each captures the Summary by value, because the
// callback can run after the helper has returned and its parameter is gone.
template <typename Client>
void cameraImage(Client& c, Summary s)
{
    c.getCameraImage(core::CameraType(1), [s](auto& e, const std::vector<uint8_t>& bytes) { s(e, text(bytes)); });
}

template <typename Client>
void disabledSensors(Client& c, Summary s)
{
    c.getDisabledSensorsMaskData([s](auto& e, const std::vector<core::SensorMaskEntry>& v) { s(e, text(v)); });
}

// Fixes the command to "topic/subscribe" and leaves the arguments to the row. A row that passes {}
// hands over a null Json::Value, not an empty object.
template <typename Client>
void diagnosis(const Json::Value& args, Client& c, Summary s)
{
    c.sendDiagnosisCommand("topic/subscribe", args, [s](auto& e, const Json::Value& v) { s(e, compactJson(v)); });
}

// The two flags get opposite values, so a request that swapped isAlways and isEnabled would not
// match the expected member list.
template <typename Client>
void maskCtrl(Client& c, Summary s)
{
    core::SensorMaskCtrlData entry;
    entry.id = 7;
    entry.isAlways = false;
    entry.isEnabled = true;
    c.setSensorsMaskCtrlData({entry}, [s](auto& e, bool v) { s(e, text(v)); });
}

// After the name and the call, a row gives the command word, the arguments as JSON, the robot's
// reply as JSON and the expected text. Operations without arguments expect "null" there. The table
// is a function-local static: it is built on the first call and the returned reference stays valid
// for the rest of the run.
const std::vector<CommandCase>& sensorCases()
{
    static const std::vector<CommandCase> cases = {
        {"getImpactSensors", [](KaironTcpClient& c, Summary s) {
             // The first 2 in the expected "2,2" is the id and the second is the enum value that
             // the word "sonar" decodes to. The reply's own "type":1 is not part of the text.
             c.getImpactSensors([s](auto& e, const std::vector<is::ImpactSensorInfo>& v) {
                 // The size is checked before v[0] is read, because indexing an empty vector is
                 // undefined. A list of another length gives "?" and fails the comparison instead
                 // of crashing the test.
                 s(e, v.size() == 1 ? text(v[0].id) + "," + text(static_cast<int>(v[0].coreSensorType)) : "?");
             });
         }, "getsensors", "null", R"([{"id":2,"type":1,"refreshFreq":10,"coreSensorType":"sonar"}])", "2,2"},
        {"getImpactSensorValues keyed by the id's text", [](KaironTcpClient& c, Summary s) {
             // JSON object keys are strings, but the result is keyed by integers. The order of the
             // expected text depends on that: as integers 2 comes before 10, while as strings "10"
             // would sort before "2".
             c.getImpactSensorValues([s](auto& e, const std::map<int32_t, is::ImpactSensorValue>& m) {
                 std::string out;
                 for (const auto& [id, v] : m)
                     out += text(id) + "=" + std::to_string(v.time) + ";";
                 s(e, out);
             });
         }, "getsensorvalues", "null", R"({"2":{"time":5,"value":0.5},"10":{"time":6,"value":1}})", "2=5;10=6;"},
        {"getImpactSensorValuesById", [](KaironTcpClient& c, Summary s) {
             // Only the number of values is compared, so this row proves that both ids are sent
             // and that a reply of two objects yields two values, not what those values hold.
             c.getImpactSensorValuesById({2, 5}, [s](auto& e, const std::vector<is::ImpactSensorValue>& v) {
                 s(e, std::to_string(v.size()));
             });
         }, "getsensorvaluesbyid", R"({"sensors":[2,5]})", R"([{"time":1,"value":0},{"time":2,"value":1}])", "2"},
        {"getImpactSensorValuesById without ids", [](KaironTcpClient& c, Summary s) {
             // The {} is an empty id list. The request still carries the member, as "sensors":[],
             // instead of dropping it or sending null arguments.
             c.getImpactSensorValuesById({}, [s](auto& e, const std::vector<is::ImpactSensorValue>& v) {
                 s(e, std::to_string(v.size()));
             });
         }, "getsensorvaluesbyid", R"({"sensors":[]})", "[]", "0"},
        {"getImpactSensorValue", [](KaironTcpClient& c, Summary s) {
             c.getImpactSensorValue(3, [s](auto& e, const is::ImpactSensorValue& v) {
                 // std::to_string prints floating-point values with six decimals, so a value of
                 // 1.5 reads "1.500000". The time of 5 has no decimals because it is an integer.
                 s(e, std::to_string(v.time) + "," + std::to_string(v.value));
             });
         }, "getsensorvalue", R"({"sensorId":3})", R"({"time":5,"value":1.5})", "5,1.500000"},
        {"getFirmwareInfo", [](KaironTcpClient& c, Summary s) {
             c.getFirmwareInfo([s](auto& e, const objects::UpdateInfo& i) {
                 s(e, i.current_version + "->" + i.new_version);
             });
         }, "getfirmwareinfo", "null", R"({"current_version":"1.0","new_version":"2.0"})", "1.0->2.0"},
        {"startFirmwareUpdate", [](KaironTcpClient& c, Summary s) {
             // The reply is false, so this row would fail if success of the call were reported in
             // place of the robot's answer. The matching REST row answers true.
             c.startFirmwareUpdate([s](auto& e, bool v) { s(e, text(v)); });
         }, "startfirmwareupdate", "null", "false", "false"},
        {"getFirmwareProgress", [](KaironTcpClient& c, Summary s) {
             c.getFirmwareProgress([s](auto& e, const objects::UpdateProgress& p) {
                 s(e, text(p.current_step) + "/" + std::to_string(p.total_steps) + " " + p.current_step_name);
             });
         }, "getfirmwareprogress", "null", R"({"current_step":2,"total_steps":5,"current_step_name":"flash"})",
         "2/5 flash"},
        {"sendDiagnosisCommand", [](KaironTcpClient& c, Summary s) { diagnosis(parseJson(R"({"topic":"x"})"), c, s); },
         "diagnosis", R"({"args":{"topic":"x"},"command":"topic/subscribe"})", "[1,2]", "[1,2]"},
        {"sendDiagnosisCommand with null inner args", [](KaironTcpClient& c, Summary s) { diagnosis({}, c, s); },
         "diagnosis", R"({"args":null,"command":"topic/subscribe"})", R"("ok")", R"("ok")"},
        {"getStatistics", [](KaironTcpClient& c, Summary s) {
             // The option is an enum cast from a number and travels as that number, 2, not as a
             // word. The reply is handed on as the JSON it is, whatever its shape: an object here
             // and a bare 3.5 in the REST table.
             c.getStatistics(features::statistics_provider::StatisticsOption(2),
                             [s](auto& e, const Json::Value& v) { s(e, compactJson(v)); });
         }, "getstatistics", R"({"option":2})", R"({"total":{"area":1.5}})", R"({"total":{"area":1.5}})"},
        {"startFwUpgrade with an empty image", [](KaironTcpClient& c, Summary s) {
             // An image of no bytes is sent as an empty text with nothing wrapped around it. The
             // "getCameraImage empty" row is the counterpart, where an empty text is read back as
             // zero bytes.
             c.startFwUpgrade({}, [s](auto& e) { s(e, "done"); });
         }, "startfwupgrade", R"({"binary":""})", "true", "done"},
        {"startFwUpgrade", [](KaironTcpClient& c, Summary s) {
             // The three bytes become the same text that the getCameraImage row below uses as its
             // reply and reads back as "3 bytes 1 2 3". The two rows together pin down encoding
             // and decoding of one format, so a change to the format has to be made in both.
             c.startFwUpgrade({1, 2, 3}, [s](auto& e) { s(e, "done"); });
         }, "startfwupgrade", R"({"binary":"UkxFgX8DAAAAAQID"})", "true", "done"},
        {"publishSensorData with an empty topic", [](KaironTcpClient& c, Summary s) {
             // Over TCP the topic is a member of the arguments, and an empty one is still sent.
             // The REST client puts it into the path instead and leaves it out of the body.
             c.publishSensorData("", "json", parseJson(R"({"v":1})"), [s](auto& e) { s(e, "done"); });
         }, "publishsensordata", R"({"data":{"v":1},"datatype":"json","topic":""})", "{}", "done"},
        {"getDisabledSensorsMaskData", disabledSensors<KaironTcpClient>, "getdisabledsensorsmaskdata", "null",
         R"([{"id":4,"isAlways":true}])", "4:true;"},
        {"getDisabledSensorsMaskData without isAlways", disabledSensors<KaironTcpClient>, "getdisabledsensorsmaskdata", "null",
         R"([{"id":3}])", "3:false;"},
        {"setSensorsMaskCtrlData", maskCtrl<KaironTcpClient>, "setsensorsmaskctrldata",
         R"({"mask_ctrl_data":[{"id":7,"isAlways":false,"isEnabled":true}]})", "true", "true"},
        {"setSensorsMaskCtrlData code reply", maskCtrl<KaironTcpClient>, "setsensorsmaskctrldata",
         R"({"mask_ctrl_data":[{"id":7,"isAlways":false,"isEnabled":true}]})", R"({"code":1})", "true"},
        {"getSensorsBriefInfo", [](KaironTcpClient& c, Summary s) {
             c.getSensorsBriefInfo([s](auto& e, const std::vector<core::SensorBriefInfo>& v) {
                 // The four parts are id, type, enabled flag and mask permanency. Both enums
                 // arrive as words and are shown as numbers: "cliff" is 1 and "Always" is 1, which
                 // together with id 1 gives "1,1,true,1". As above, the size check guards v[0].
                 s(e, v.size() == 1 ? text(v[0].id) + "," + text(static_cast<int>(v[0].type)) + "," +
                                          text(v[0].isEnabled) + "," + text(static_cast<int>(v[0].maskPermanencyType))
                                    : "?");
             });
         }, "getsensorsbriefinfo", "null",
         R"([{"id":1,"type":"cliff","isEnabled":true,"maskPermanencyType":"Always"}])", "1,1,true,1"},
        {"shutdownNavcore", [](KaironTcpClient& c, Summary s) {
             // Only the two intervals are set. The request nevertheless contains
             // resetShutdownRestartTimeInterval as false, so the member is written even when the
             // caller leaves it alone.
             core::NavcoreShutdownParam param;
             param.restartTimeIntervalMinute = 30;
             param.shutdownTimeIntervalMinute = 10;
             c.shutdownNavcore(param, [s](auto& e, bool v) { s(e, text(v)); });
         }, "shutdownnavcore",
         R"({"navcore_shutdown_param":{"resetShutdownRestartTimeInterval":false,"restartTimeIntervalMinute":30,)"
         R"("shutdownTimeIntervalMinute":10}})",
         "true", "true"},
        {"sendCustomerLogCommand", [](KaironTcpClient& c, Summary s) {
             // The {} is a null argument value, and it is sent as an explicit "args":null next to
             // the command.
             c.sendCustomerLogCommand("log_data/status", {}, [s](auto& e, const Json::Value& v) { s(e, compactJson(v)); });
         }, "customer_log", R"({"args":null,"command":"log_data/status"})", R"({"size":3})", R"({"size":3})"},
        {"getCameraImage empty", cameraImage<KaironTcpClient>, "getcameraimage", R"({"camera_type":1})", R"("")", "0 bytes"},
        {"getCameraImage", cameraImage<KaironTcpClient>, "getcameraimage", R"({"camera_type":1})", R"("UkxFgX8DAAAAAQID")",
         "3 bytes 1 2 3"},
        {"getDynamicObstacleDistance", [](KaironTcpClient& c, Summary s) {
             c.getDynamicObstacleDistance([s](auto& e, float v) { s(e, std::to_string(v)); });
         }, "getdynamicobstacledistance", "null", "1.25", "1.250000"},
    };
    return cases;
}

TEST(KaironTcpClientSensorCommands, each_operation_sends_its_word_and_args_and_decodes_its_reply)
{
    expectCommandCases(sensorCases());
}

// Replies that do not read as the result: error 9 with the default result.
TEST(KaironTcpClientSensorCommands, unreadable_reply_gives_parse_invalid_and_an_empty_result)
{
    using pilotdeck::test::FakeRobot;
    // The call is a std::function because it holds instances of the helper templates, which take a
    // client and a Summary. The expected column has only the result text, as the error is the same
    // in all five cases.
    struct Case {
        const char* name;
        std::function<void(KaironTcpClient&, Summary)> call;
        const char* word;
        const char* reply;
        const char* result;
    };
    // The last case is the one that matters for partial results: its first entry, {"id":1}, is
    // readable by itself, but the bad id in the second one discards the whole list, so the caller
    // does not get half a mask.
    const Case cases[] = {
        {"camera image that is a number", cameraImage<KaironTcpClient>, "getcameraimage", "5", "0 bytes"},
        {"camera image that is not a blob", cameraImage<KaironTcpClient>, "getcameraimage", R"("not a blob!")", "0 bytes"},
        {"mask entry that is a number", disabledSensors<KaironTcpClient>, "getdisabledsensorsmaskdata", "[5]", ""},
        {"mask list with one bad entry", disabledSensors<KaironTcpClient>, "getdisabledsensorsmaskdata",
         R"([{"id":1},{"id":"x"}])", ""},
    };
    // One robot and one connection serve all the cases in turn, so the test also requires that an
    // unreadable reply leaves the client able to send the next command.
    FakeRobot robot;
    auto client = connectedClient(robot);
    for (const Case& c : cases) {
        // The reply has to be registered before the call is made, since the robot answers with
        // whatever is set for the word at that time. Several cases share a word and set a new
        // reply for it.
        robot.on(c.word, FakeRobot::reply(parseJson(c.reply)));
        // A promise can be set only once, so each case needs its own. The callback refers to it by
        // reference, which is why the wait below has to happen inside the same loop pass, before
        // the promise goes out of scope.
        std::promise<std::string> outcome;
        c.call(*client, [&](const boost::system::error_code& e, const std::string& result) {
            // An error value means something only within its category. A bare 9 could also come
            // from the system or network category, so the category becomes part of the compared
            // text, as in "kairon 9|0 bytes".
            const bool kairon = e.category() == kairon::kairon_category();
            outcome.set_value((kairon ? "kairon " : "other ") + std::to_string(e.value()) + "|" + result);
        });
        EXPECT_EQ(getWithin(outcome.get_future(), c.name), std::string("kairon 9|") + c.result) << c.name;
    }
}

// The REST counterpart of sensorCases. After the name and the call, a row gives the HTTP method,
// the path, the request body, the reply body and the expected text. Rows wrapped in flagged have a
// callback with an error and a bool, those in acknowledged one with an error alone; the wrapper
// supplies that callback as done.
const std::vector<RouteCase>& sensorRoutes()
{
    using Rest = KaironHttpsClient;
    static const std::vector<RouteCase> cases = {
        {"getImpactSensors", [](Rest& c, Summary s) {
             c.getImpactSensors([s](auto& e, const std::vector<is::ImpactSensorInfo>& v) { s(e, text(int(v.size()))); });
         }, "GET", "impactsensor/sensors", "", R"([{"id":2,"type":1}])", "1"},
        {"getImpactSensorValues", [](Rest& c, Summary s) {
             // Of the two members in the reply only one survives, since "x" is no integer key. The
             // row also shows that a value may be a bare number here, where the TCP row has
             // objects with time and value.
             c.getImpactSensorValues([s](auto& e, const std::map<int32_t, is::ImpactSensorValue>& m) {
                 s(e, text(int(m.size())));
             });
         }, "GET", "impactsensor/sensorvalues", "", R"({"2":0.5,"x":1})", "1"},
        {"getImpactSensorValuesById on the same path, an empty list kept", [](Rest& c, Summary s) {
             // Both calls use the same method and path, so the body is what tells them apart. If
             // the empty list were left out, this request would look like getImpactSensorValues
             // and ask for the values of all sensors.
             c.getImpactSensorValuesById({}, [s](auto& e, const std::vector<is::ImpactSensorValue>& v) {
                 s(e, text(int(v.size())));
             });
         }, "GET", "impactsensor/sensorvalues", R"({"sensors":[]})", "[]", "0"},
        {"getImpactSensorValue", [](Rest& c, Summary s) {
             // The reply is the bare number 1.5, not an object, so there is no time to compare and
             // only the value goes into the text.
             c.getImpactSensorValue(3, [s](auto& e, const is::ImpactSensorValue& v) { s(e, std::to_string(v.value)); });
         }, "GET", "impactsensor/sensorvalue", R"({"sensorId":3})", "1.5", "1.500000"},
        {"getFirmwareInfo below the REST root", [](Rest& c, Summary s) {
             c.getFirmwareInfo([s](auto& e, const objects::UpdateInfo& i) { s(e, i.new_version); });
         }, "GET", "api/device/0000/firmware/info", "", R"({"new_version":"2.0"})", "2.0"},
        {"startFirmwareUpdate", flagged([](Rest& c, auto done) { c.startFirmwareUpdate(done); }),
         "PUT", "api/device/0000/firmware/start-update", "", "true", "true"},
        {"getFirmwareProgress", [](Rest& c, Summary s) {
             c.getFirmwareProgress([s](auto& e, const objects::UpdateProgress& p) { s(e, p.current_step_name); });
         }, "GET", "api/device/0000/firmware/progress", "", R"({"current_step":2,"current_step_name":"flash"})",
         "flash"},
        {"sendDiagnosisCommand: the command in the path, the arguments the body", [](Rest& c, Summary s) {
             diagnosis(parseJson(R"({"topic":"x"})"), c, s);
         }, "POST", "api/device/0000/diagnosis/topic/subscribe", R"({"topic":"x"})", R"({"code":0})", R"({"code":0})"},
        {"sendDiagnosisCommand with null arguments sends no body", [](Rest& c, Summary s) { diagnosis({}, c, s); },
         "POST", "api/device/0000/diagnosis/topic/subscribe", "", "[1]", "[1]"},
        {"sendDiagnosisCommand with an empty command", [](Rest& c, Summary s) {
             // An empty command is not refused: the path then ends in the slash after "diagnosis".
             // The refusal test below covers the texts that are.
             c.sendDiagnosisCommand("", Json::Value(Json::objectValue),
                                    [s](auto& e, const Json::Value& v) { s(e, compactJson(v)); });
         }, "POST", "api/device/0000/diagnosis/", "", "true", "true"},
        {"getStatistics", [](Rest& c, Summary s) {
             c.getStatistics(features::statistics_provider::StatisticsOption(2),
                             [s](auto& e, const Json::Value& v) { s(e, compactJson(v)); });
         }, "POST", "statisticsprovider/getstatistics", R"({"option":2})", "3.5", "3.5"},
        {"publishSensorData: the topic in the path only", acknowledged([](Rest& c, auto done) {
             // "imu" appears only as the last part of the path. The body keeps data and datatype
             // but has no topic member, unlike the arguments of the TCP command.
             c.publishSensorData("imu", "json", parseJson(R"({"v":1})"), done);
         }), "POST", "sensor/data/imu", R"({"data":{"v":1},"datatype":"json"})", "", "done"},
        {"publishSensorData with an empty topic and null data", acknowledged([](Rest& c, auto done) {
             // Null data is still written, as "data":null, so the body keeps both of its members.
             c.publishSensorData("", "raw", {}, done);
         }), "POST", "sensor/data/", R"({"data":null,"datatype":"raw"})", "", "done"},
        {"getDisabledSensorsMaskData", disabledSensors<Rest>, "GET", "sensor/getdisabledsensorsmaskdata", "",
         R"([{"id":4,"isAlways":true}])", "4:true;"},
        {"setSensorsMaskCtrlData", maskCtrl<Rest>, "POST", "sensor/setsensorsmaskctrldata",
         R"({"mask_ctrl_data":[{"id":7,"isAlways":false,"isEnabled":true}]})", "true", "true"},
        {"setSensorsMaskCtrlData of none still sends the member", flagged([](Rest& c, auto done) {
             c.setSensorsMaskCtrlData({}, done);
         }), "POST", "sensor/setsensorsmaskctrldata", R"({"mask_ctrl_data":[]})", "true", "true"},
        {"getSensorsBriefInfo", [](Rest& c, Summary s) {
             c.getSensorsBriefInfo([s](auto& e, const std::vector<core::SensorBriefInfo>& v) {
                 s(e, text(int(v.size())));
             });
         }, "GET", "sensor/getsensorsbriefinfo", "", R"([{"id":1,"type":"cliff"}])", "1"},
        {"shutdownNavcore", flagged([](Rest& c, auto done) {
             core::NavcoreShutdownParam param;
             param.restartTimeIntervalMinute = 30;
             param.shutdownTimeIntervalMinute = 10;
             c.shutdownNavcore(param, done);
         }), "POST", "navcore/shutdownnavcore",
         R"({"navcore_shutdown_param":{"resetShutdownRestartTimeInterval":false,"restartTimeIntervalMinute":30,)"
         R"("shutdownTimeIntervalMinute":10}})",
         "true", "true"},
        {"sendCustomerLogCommand with null arguments", [](Rest& c, Summary s) {
             // This operation keeps "args":null in its body, and sends that body with GET. That
             // differs from sendDiagnosisCommand, which sends no body for null arguments and puts
             // its command into the path.
             c.sendCustomerLogCommand("log_data/status", {}, [s](auto& e, const Json::Value& v) { s(e, compactJson(v)); });
         }, "GET", "logs/customer_log", R"({"args":null,"command":"log_data/status"})", R"({"size":3})", R"({"size":3})"},
        {"getCameraImage", cameraImage<Rest>, "GET", "sensor/getcameraimage", R"({"camera_type":1})",
         R"("UkxFgX8DAAAAAQID")", "3 bytes 1 2 3"},
        {"getDynamicObstacleDistance", [](Rest& c, Summary s) {
             c.getDynamicObstacleDistance([s](auto& e, float v) { s(e, std::to_string(v)); });
         }, "GET", "systemresource/dynamicobstacledistance", "", "1.25", "1.250000"},
    };
    return cases;
}

TEST(KaironHttpsClientSensorRoutes, each_operation_sends_its_method_path_and_body_and_decodes_its_reply)
{
    expectRouteCases(sensorRoutes());
}

// Caller text must never change which route is called.
TEST(KaironHttpsClientSensorRoutes, a_diagnosis_command_or_topic_other_than_plain_words_is_refused)
{
    std::vector<RestRefusalCase> cases;
    // Each text would bend the path in its own way: ".." and "." are resolved as path steps, "?"
    // and "#" begin a query or fragment, "%2F" is an encoded slash, and a line break ends an HTTP
    // header line. Slashes at either end or doubled make empty parts. "a.b" shows that a dot is
    // refused even inside a word, while the single inner slash of "topic/subscribe" is accepted by
    // the route table above.
    for (const char* text : {"../firmware/start-update", "topic/./read", "a?b", "a#b", "a%2Fb", "a b", "a\r\nb",
                             "/topic", "topic/", "topic//read", "a.b"}) {
        // The lambda copies the pointer, not the characters. That is enough because string
        // literals live as long as the program, whereas a reference to the loop variable would
        // dangle by the time the cases run.
        cases.push_back({text, [text](KaironHttpsClient& c, RestCalled f) {
                             // The callback takes any arguments, so the same form fits this
                             // operation, which passes an error and JSON, and publishSensorData,
                             // which passes only an error.
                             c.sendDiagnosisCommand(text, {}, [f](auto&&...) { f(); });
                         }, "path"});
        cases.push_back({text, [text](KaironHttpsClient& c, RestCalled f) {
                             c.publishSensorData(text, "json", {}, [f](auto&&...) { f(); });
                         }, "path"});
    }
    expectRefusedBeforeRequest(cases);
}

} // namespace
} // namespace vemo::robot_platforms::detail::sensor_commands_test
