/*
 * Checks the impact sensor feature against a scripted client that records calls and plays back
 * answers or errors. One table, readCases, lists the four reads with the command word and
 * arguments expected on the wire, and the tests on requests, errors and timeouts run through it.
 * Outs supplies out-arguments that are already filled, and its text form shows in one comparison
 * which of them a read has changed. The remaining tests deal with empty answers and with the calls
 * that need no client.
 */
#include "robot_platforms/detail/kairon_impact_sensor_impl.h"

#include "robot_platforms/sdk_exceptions.h"
#include "support/json_text.h"
#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
using Sensor = KaironImpactSensorImpl;
using Value = features::impact_sensor::ImpactSensorValue;

// The out-arguments of one test, filled with readings the robot never sends,
// so that a read that leaves them alone shows.
struct Outs {
    // Three default entries, so that a reply with two sensors or none changes the size shown by
    // text().
    std::vector<features::impact_sensor::ImpactSensorInfo> sensors{{}, {}, {}};
    std::vector<Value> values{{1, 1}, {2, 2}, {3, 3}};
    std::map<int32_t, Value> valueMap{{99, {9, 9}}};
    Value value{7, 7.5f};

    // Gives sensor count, times of the list, id:time pairs of the map and time of the single
    // value, parted by bars. Fresh Outs read "3|1,2,3,|99:9,|7". The readings' own values are not
    // shown, so a change in them alone goes unnoticed.
    std::string text() const
    {
        std::string out = std::to_string(sensors.size()) + "|";
        for (const Value& v : values) out += std::to_string(v.time) + ",";
        out += "|";
        for (const auto& [id, v] : valueMap) out += std::to_string(id) + ":" + std::to_string(v.time) + ",";
        return out + "|" + std::to_string(value.time);
    }
};

// One read: its name for failure messages, the call itself, and the command word and JSON
// arguments it has to send.
struct ReadCase {
    const char* name;
    std::function<bool(Sensor&, Outs&)> read;
    const char* word;
    const char* args;
};

// The order of the rows matters: the first test pairs its replies with them by index.
const std::vector<ReadCase>& readCases()
{
    static const std::vector<ReadCase> cases = {
        {"getSensors", [](Sensor& s, Outs& o) { return s.getSensors(o.sensors); }, "getsensors", "null"},
        {"getSensorValuesById", [](Sensor& s, Outs& o) { return s.getSensorValuesById({4, 2}, o.values); },
         "getsensorvaluesbyid", R"({"sensors":[4,2]})"},
        {"getSensorValues", [](Sensor& s, Outs& o) { return s.getSensorValues(o.valueMap); }, "getsensorvalues",
         "null"},
        {"getSensorValue", [](Sensor& s, Outs& o) { return s.getSensorValue(4, o.value); }, "getsensorvalue",
         R"({"sensorId":4})"},
    };
    return cases;
}

TEST(KaironImpactSensorImpl, each_read_sends_its_request_and_replaces_the_out_argument_by_the_answer)
{
    // A scripted answer and the text that Outs must show after it. Only the part belonging to the
    // read may differ from "3|1,2,3,|99:9,|7"; after getSensors, for instance, just the leading 3
    // becomes 2.
    struct Reply {
        const char* word;
        const char* result;
        const char* outs;
    };
    // The robot's order and keys are kept; nothing is matched to the ids asked.
    const Reply replies[] = {
        {"getsensors", R"([{"id":4,"type":1,"refreshFreq":10},{"id":2}])", "2|1,2,3,|99:9,|7"},
        {"getsensorvaluesbyid", R"([{"time":5,"value":1},{"time":6,"value":0}])", "3|5,6,|99:9,|7"},
        {"getsensorvalues", R"({"2":{"time":8,"value":1}})", "3|1,2,3,|2:8,|7"},
        {"getsensorvalue", R"({"time":11,"value":0.5})", "3|1,2,3,|99:9,|11"},
    };
    auto client = boost::make_shared<ScriptedClient>();
    Sensor sensor(client);
    // One client serves all rows, so its list of calls grows by one per pass.
    for (std::size_t i = 0; i < readCases().size(); ++i) {
        const ReadCase& c = readCases()[i];
        client->on(c.word, ScriptedClient::reply(parseJson(replies[i].result)));
        Outs outs;
        EXPECT_TRUE(c.read(sensor, outs)) << c.name;
        EXPECT_EQ(outs.text(), replies[i].outs) << c.name;
        // Exactly one request per read; being an ASSERT, it also stops the test before back()
        // could look into an empty list.
        ASSERT_EQ(client->calls().size(), i + 1) << c.name;
        EXPECT_EQ(client->calls().back().word, c.word) << c.name;
        // Both sides pass through compactJson, so spacing in the expected text does not matter.
        EXPECT_EQ(compactJson(client->calls().back().args), compactJson(c.args)) << c.name;
    }
}

TEST(KaironImpactSensorImpl, a_robot_without_sensors_empties_the_out_arguments_and_empty_ids_are_sent)
{
    auto client = boost::make_shared<ScriptedClient>();
    Sensor sensor(client);
    client->on("getsensors", ScriptedClient::reply(parseJson("[]")));
    client->on("getsensorvalues", ScriptedClient::reply(parseJson("{}")));
    client->on("getsensorvaluesbyid", ScriptedClient::reply(parseJson("[]")));
    Outs outs;
    EXPECT_TRUE(sensor.getSensors(outs.sensors));
    EXPECT_TRUE(sensor.getSensorValues(outs.valueMap));
    EXPECT_TRUE(sensor.getSensorValuesById({}, outs.values));
    // Sensors, list and map are all emptied, and the single value keeps its 7 because
    // getSensorValue was not called.
    EXPECT_EQ(outs.text(), "0|||7");
    // The read by ids ran last, so back() is its call. An empty id list goes out as an empty
    // array, not as null and not as a skipped request.
    EXPECT_EQ(compactJson(client->calls().back().args), compactJson(R"({"sensors":[]})"));
}

TEST(KaironImpactSensorImpl, only_invalid_arguments_of_the_reads_by_id_turn_into_false_and_the_out_keeps_its_value)
{
    struct ErrorCase {
        int error;
        const char* exception;  // nullptr: the reads by id return false
    };
    // Only error 10 depends on the read: the two reads by id turn it into false, the other two
    // throw. The remaining errors throw from all four.
    const ErrorCase errors[] = {
        {10, nullptr},
        {7, "UnsupportedCommandException"},
        {3, "ConnectionLostException"},
        // Not found is no empty success.
        {404, "HttpNotFoundException"},
    };
    // Never passed to a read, so its text is the reference for "nothing changed".
    const Outs untouched;
    for (const ErrorCase& e : errors) {
        for (const ReadCase& c : readCases()) {
            // A fresh client and sensor for each pairing of error and read keep one failure from
            // affecting the next.
            auto client = boost::make_shared<ScriptedClient>();
            Sensor sensor(client);
            client->on(c.word, ScriptedClient::fail(e.error));
            const bool byId = std::string(c.word) == "getsensorvaluesbyid" || std::string(c.word) == "getsensorvalue";
            // For error 10 this gives "false" for getSensorValue but "InvalidArgumentsException"
            // for getSensors; a named exception applies to every read.
            const std::string expected =
                e.exception != nullptr ? e.exception : (byId ? "false" : "InvalidArgumentsException");
            Outs outs;
            std::string outcome;
            try {
                // Return value and exception name end up in the same string, so a read that
                // returns where it should throw fails the one comparison below.
                outcome = c.read(sensor, outs) ? "true" : "false";
            } catch (const system::detail::ExceptionBase& error) {
                outcome = error.name();
            }
            EXPECT_EQ(outcome, expected) << c.name << " error " << e.error;
            EXPECT_EQ(outs.text(), untouched.text()) << c.name << " error " << e.error;
        }
    }
}

TEST(KaironImpactSensorImpl, a_robot_that_never_answers_times_out_also_on_the_reads_by_id)
{
    auto client = boost::make_shared<ScriptedClient>();
    // A short limit of 30 ms keeps the four timeouts from slowing the test run.
    Sensor sensor(client, std::chrono::milliseconds(30));
    for (const ReadCase& c : readCases()) {
        client->on(c.word, ScriptedClient::reply(parseJson("[]"), ScriptedClient::Delivery::Never));
        Outs outs;
        // A timeout has to surface as an exception even where invalid arguments would give false;
        // otherwise a silent robot would look like a wrong id.
        EXPECT_THROW(c.read(sensor, outs), ConnectionTimeOutException) << c.name;
    }
}

TEST(KaironImpactSensorImpl, identity_is_answered_without_a_client)
{
    // The null client shows that the calls below do not touch it, start and stop included.
    Sensor sensor(nullptr);
    EXPECT_EQ(sensor.getId(), "kx.kairon.features.impact_sensor");
    EXPECT_EQ(sensor.getDescription(), "Impact sensor manager");
    EXPECT_EQ(sensor.getVersion(), core::FeatureVersion{});
    EXPECT_TRUE(sensor.start());
    EXPECT_TRUE(sensor.stop());
}

} // namespace
} // namespace vemo::robot_platforms::detail
