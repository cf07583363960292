// The split of the sensor list between the sensor hub and "base.sensors", and
// the join on load: pure functions over fixed documents.
#include "vexel_cfg_tool/model/device_config_readers.h"
#include "vexel_cfg_tool/sensors/sensor_hub_layout.h"

#include "plugins/vexel_cfg_tool/sensor_catalogue.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::parseJson;

// Turns a report into short texts in the order of its problems, so a table row can check kind,
// details and order with one comparison.
std::vector<std::string> problemWords(const SensorHubReport& report)
{
    // Indexed by hubKind, so the names must stand in the order of the hub kinds. A kind added to
    // hubKindCount without a name here would leave a null pointer, from which no std::string may
    // be built.
    const char* const kinds[hubKindCount] = {"bumper", "cliff", "magnetic tape detector", "sonar"};
    std::vector<std::string> words;
    for (const SensorHubProblem& problem : report.problems) {
        switch (problem.kind) {
        case SensorHubProblem::unknownBoard:
            words.push_back("board '" + problem.board.toStdString() + "'");
            break;
        case SensorHubProblem::overflow:
            words.push_back(std::string(kinds[problem.hubKind]) + " beyond six on board " +
                            std::to_string(problem.boardNumber));
            break;
        case SensorHubProblem::idOutOfRange:
            words.push_back("id " + std::to_string(problem.id));
            break;
        }
    }
    return words;
}

// The defaults describe a sensor that has not been placed: no board, model 0, enabled.
VexelCfgSensorEditData sensor(const char* type, int32_t id, const char* board = "", int32_t model = 0,
                              bool disabled = false)
{
    VexelCfgSensorEditData record;
    record.type = type;
    record.id = id;
    record.board = board;
    record.model = model;
    record.disabled = disabled;
    return record;
}

// Repeats the steps of a load: first the records from the sensor list, then the boards, models and
// disabled flags from the hub. The hub can be matched only after the whole list is read, because
// ports are handed out by position in the list.
std::vector<VexelCfgSensorEditData> loaded(const char* sensors, const char* hub)
{
    std::vector<VexelCfgSensorEditData> records;
    for (const Json::Value& element : parseJson(sensors)) {
        records.emplace_back();
        records.back().fromJson(element);
    }
    SensorHubConfig config{};
    // An EXPECT, since the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(parseSensorHubConfig(parseJson(hub), config));
    assignHubBoards(records, config);
    return records;
}

// The ids in the order in which they were written, which is how the tests below see the grouping
// of the list.
std::vector<int32_t> idsOf(const Json::Value& document)
{
    std::vector<int32_t> ids;
    for (const Json::Value& element : document["base"]["sensors"])
        ids.push_back(element["id"].asInt());
    return ids;
}

// Each test gets a metadata store of its own, loaded from its own folder, so the store shared by
// the process is not touched.
class SensorHubLayoutTest : public ::testing::Test {
protected:
    SensorHubLayoutTest() { test::loadSensorCatalogue(folder, metadata); }

    test::MetadataFolder folder;
    VexelCfgMetadata metadata;
};

TEST_F(SensorHubLayoutTest, load_assigns_boards_and_models_in_list_order)
{
    // Ports are filled kind by kind, board 1 before board 2. With two bumper ports on board 1 and
    // one on board 2, bumpers 1 and 2 go to board 1, bumper 3 to board 2, and bumper 4 finds no
    // port. The mask has one bit per port counted from zero: 4 is binary 100, so port 2 is
    // disabled.
    const char* hub = R"({"channel": 3,
        "sensor1": {"bumper": {"number": 2, "mask": 0, "port": [{"type": 1}, {"type": 2}]},
                    "magnetic": {"number": 1, "mask": 0, "port": [{"type": 9}]}},
        "sensor2": {"bumper": {"number": 1, "mask": 0, "port": [{"type": 2}]},
                    "magnetic": {"number": 1, "mask": 0, "port": [{"type": 9}]},
                    "droper": {"number": 3, "mask": 4, "port": [{"type": 5}, {"type": 5}, {"type": 5}]}}})";
    // The channel-3 hub with 2 + 1 bumpers and a fourth bumper beyond the ports.
    const auto bumpers = loaded(R"([{"type": "bumper", "id": 1}, {"type": "bumper", "id": 2},
        {"type": "bumper", "id": 3}, {"type": "bumper", "id": 4}])", hub);
    ASSERT_EQ(bumpers.size(), 4u);
    EXPECT_EQ(bumpers[0].board, "sensor_board_1");
    EXPECT_EQ(bumpers[0].model, 1);
    EXPECT_EQ(bumpers[1].model, 2);
    EXPECT_EQ(bumpers[2].board, "sensor_board_2");
    EXPECT_EQ(bumpers[2].model, 2);
    EXPECT_EQ(bumpers[3].board, "");
    EXPECT_EQ(bumpers[3].model, 0);

    // A depth camera before the magnetic detectors shifts nothing; the cliff in
    // port 2 of board 2 loads disabled (mended: masks are read back).
    const auto mixed = loaded(R"([{"type": "depth_camera", "id": 10}, {"type": "magnetic_tape_detector", "id": 11},
        {"type": "magnetic_tape_detector", "id": 12}, {"type": "cliff", "id": 13}, {"type": "cliff", "id": 14},
        {"type": "cliff", "id": 15}])", hub);
    EXPECT_EQ(mixed[0].board, "");
    EXPECT_EQ(mixed[1].board, "sensor_board_1");
    EXPECT_EQ(mixed[2].board, "sensor_board_2");
    // Board 1 has no "droper" group, so the first cliff already belongs to board 2.
    EXPECT_EQ(mixed[3].board, "sensor_board_2");
    EXPECT_FALSE(mixed[4].disabled);
    EXPECT_TRUE(mixed[5].disabled);
    EXPECT_EQ(mixed[5].model, 5);
}

// Each row saves the same records twice, into the hub and into "base.sensors", and checks that
// both results agree with the problems reported.
TEST_F(SensorHubLayoutTest, saves_follow_the_hub_limits_and_the_grouped_order)
{
    struct Row {
        const char* name;
        std::vector<VexelCfgSensorEditData> records;
        int channel;
        std::vector<int32_t> sensorIds;
        std::vector<std::string> problems;  // in the order of the save's boxes
        Json::ArrayIndex hubPorts;          // over both boards
    };
    // One more than the six ports a board has for a kind. The seventh bumper is missing from the
    // expected "base.sensors" as well, unlike an unplaced sensor, which stays in the list.
    std::vector<VexelCfgSensorEditData> seven;
    for (int id = 1; id <= 7; ++id)
        seven.push_back(sensor("bumper", id, "sensor_board_1", 1));
    // The expected channel is 1 for board 1, 2 for board 2 and 3 for both, and it is also 1 when
    // no port is taken. In the grouped row the bumpers come first, board 1 before board 2 (5, 3),
    // then the cliff (4), the tape detector (6), the sonar (1) and last the wall sensor (2), which
    // takes no port, so six sensors give five ports.
    const Row rows[] = {
        {"seven bumpers give six ports and one box", seven, 1, {1, 2, 3, 4, 5, 6}, {"bumper beyond six on board 1"}, 6},
        {"a depth camera and a wall sensor alone",
         {sensor("depth_camera", 1, "sensor_board_1"), sensor("wall_sensor", 2, "sensor_board_1")}, 1, {1, 2}, {}, 0},
        {"grouped by kind and board, others after the hub kinds",
         {sensor("sonar", 1, "sensor_board_2", 7), sensor("wall_sensor", 2, "sensor_board_1"),
          sensor("bumper", 3, "sensor_board_2", 2), sensor("cliff", 4, "sensor_board_1", 5),
          sensor("bumper", 5, "sensor_board_1", 1), sensor("magnetic_tape_detector", 6, "sensor_board_1", 9)},
         3, {5, 3, 4, 6, 1, 2}, {}, 5},
        {"only board 2", {sensor("sonar", 1, "sensor_board_2", 7)}, 2, {1}, {}, 1},
        // Mended: kept in "base.sensors" after the others instead of dropped.
        {"an unplaced bumper stays at the end",
         {sensor("bumper", 1, ""), sensor("depth_camera", 2, ""), sensor("cliff", 3, "sensor_board_1", 5)}, 1,
         {3, 2, 1}, {"board ''"}, 1},
        // A wall sensor read from a device never had a board; one given a board the tool does not know is told.
        {"a sensor outside the hub is told only of a board it was given",
         {sensor("wall_sensor", 1, ""), sensor("wall_sensor", 2, "sensor_board_3"),
          sensor("depth_camera", 3, "sensor_board_3")},
         1, {1, 2, 3}, {"board 'sensor_board_3'"}, 0},
        {"problems in the order the sensors meet them",
         [&seven] {
             // Bumpers 7 and 9 both exceed board 1, yet one problem is expected, as overflow is
             // told once for a kind on a board. Both leave the list, while sonar 8 and cliff 300
             // are kept after the placed sensors. Cliff 300 takes no port, so board 2 stays unused
             // and the channel is 1.
             std::vector<VexelCfgSensorEditData> records = seven;
             records.push_back(sensor("sonar", 8, "sensor_board_9", 7));
             records.push_back(sensor("cliff", 300, "sensor_board_2", 5));
             records.push_back(sensor("bumper", 9, "sensor_board_1", 1));
             return records;
         }(),
         1, {1, 2, 3, 4, 5, 6, 8, 300},
         {"bumper beyond six on board 1", "board 'sensor_board_9'", "id 300"}, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The base document starts with settings that are not the sensor page's own. The save has
        // to add to it and leave the baud rate and the other members as they were.
        Json::Value base = parseJson(R"({"pmu_enable": 1, "sensor_hub": {"channel_1_baudrate": 115200}})");
        const SensorHubReport report = writeSensorHub(row.records, base, metadata);
        // Comparing JsonCpp values compares their types too, so the channel has to be stored as a
        // signed integer and not just as an equal number.
        EXPECT_EQ(base["sensor_hub"]["channel"], Json::Value(row.channel));
        EXPECT_EQ(base["sensor_hub"]["channel_1_baudrate"].asInt(), 115200);
        EXPECT_EQ(base["pmu_enable"].asInt(), 1);
        EXPECT_EQ(problemWords(report), row.problems);
        Json::ArrayIndex ports = 0;
        for (const char* board : {"sensor1", "sensor2"}) {
            for (const char* group : {"bumper", "droper", "magnetic", "ultra"}) {
                const Json::Value& written = base["sensor_hub"][board][group];
                EXPECT_LE(written["port"].size(), 6u);
                // The count is stored beside the ports, so the two have to be kept in step
                // whenever a sensor is left out.
                EXPECT_EQ(written["number"].asUInt(), written["port"].size());
                ports += written["port"].size();
            }
        }
        EXPECT_EQ(ports, row.hubPorts);
        // The list goes into a second document, where only "base.sensors" may change and its
        // neighbour "other" must survive.
        Json::Value kairon = parseJson(R"({"base": {"other": true}})");
        writeSensorList(row.records, kairon);
        EXPECT_EQ(idsOf(kairon), row.sensorIds);
        EXPECT_TRUE(kairon["base"]["other"].asBool());
    }
}

TEST_F(SensorHubLayoutTest, ports_carry_model_id_yaw_range_and_mask)
{
    VexelCfgSensorEditData cliff = sensor("cliff", 21, "sensor_board_2", 5, true);
    // -0.1 radians is about -5.7 degrees, which the hub stores as 355 because its angles run from
    // 0 to 359. This sensor is also the disabled third cliff, in port 2, so it sets bit 2 and the
    // mask becomes 4.
    cliff.pose.yaw = -0.1;
    const std::vector<VexelCfgSensorEditData> records = {
        sensor("cliff", 19, "sensor_board_2", 5), sensor("cliff", 20, "sensor_board_2", 5), cliff,
        sensor("sonar", 22, "sensor_board_1", 3),  // a model missing from the catalogue
        sensor("sonar", 23, "sensor_board_1", 8)};
    // Starts as a null value, so the save also has to build the whole hub when the document has
    // none.
    Json::Value base;
    writeSensorHub(records, base, metadata);
    const Json::Value& droper = base["sensor_hub"]["sensor2"]["droper"];
    EXPECT_EQ(droper["number"].asInt(), 3);
    EXPECT_EQ(droper["mask"].asInt(), 4);
    EXPECT_EQ(droper["port"][2], parseJson(R"({"type": 5, "id": 21, "yaw": 355, "distance_limit": 40})"));
    const Json::Value& ultra = base["sensor_hub"]["sensor1"]["ultra"];
    // A model the catalogue does not know keeps its port and gets a range limit of 0. Model 8
    // beside it takes its 400 from the catalogue.
    EXPECT_EQ(ultra["port"][0]["distance_limit"].asInt(), 0);
    EXPECT_EQ(ultra["port"][1]["distance_limit"].asInt(), 400);
    // A kind with no sensors on the board is still written, with zero counts and an empty array
    // instead of a null.
    EXPECT_EQ(base["sensor_hub"]["sensor1"]["bumper"], parseJson(R"({"number": 0, "mask": 0, "port": []})"));
}

// Mended: 300 was cut to 44 in the hub.
TEST_F(SensorHubLayoutTest, an_id_beyond_8_bits_is_reported_and_kept_out_of_the_hub_only)
{
    const std::vector<VexelCfgSensorEditData> records = {sensor("bumper", 300, "sensor_board_1", 1),
                                                         sensor("bumper", 4, "sensor_board_1", 2)};
    Json::Value base;
    const SensorHubReport report = writeSensorHub(records, base, metadata);
    EXPECT_EQ(problemWords(report), std::vector<std::string>{"id 300"});
    const Json::Value& bumper = base["sensor_hub"]["sensor1"]["bumper"];
    // The refused bumper leaves no gap: bumper 4 moves into port 0 although it stands second in
    // the list.
    EXPECT_EQ(bumper["number"].asInt(), 1);
    EXPECT_EQ(bumper["port"][0]["id"].asInt(), 4);
    Json::Value kairon;
    writeSensorList(records, kairon);
    // In the list the refused bumper keeps its full id, but moves behind the one that was placed.
    EXPECT_EQ(idsOf(kairon), (std::vector<int32_t>{4, 300}));
}

TEST_F(SensorHubLayoutTest, a_load_and_save_without_edits_keeps_hub_and_order)
{
    // Deliberately not in grouped order, with both boards, two disabled sensors and one outside
    // the hub. The first save sorts them, and the second must then change nothing.
    const std::vector<VexelCfgSensorEditData> records = {
        sensor("sonar", 1, "sensor_board_2", 8, true), sensor("bumper", 2, "sensor_board_1", 2),
        sensor("cliff", 3, "sensor_board_1", 5, true), sensor("bumper", 4, "sensor_board_2", 1),
        sensor("depth_camera", 5)};
    Json::Value base;
    writeSensorHub(records, base, metadata);
    Json::Value kairon;
    writeSensorList(records, kairon);

    std::vector<VexelCfgSensorEditData> again;
    // The list holds no board, model or disabled flag, so after this loop these are still at their
    // defaults. They come back only from the hub through assignHubBoards, which works because list
    // and ports were written in the same order.
    for (const Json::Value& element : kairon["base"]["sensors"]) {
        again.emplace_back();
        again.back().fromJson(element);
    }
    SensorHubConfig hub{};
    ASSERT_TRUE(parseSensorHubConfig(base["sensor_hub"], hub));
    assignHubBoards(again, hub);
    // Null again like the first document, so the two saves can be compared as a whole.
    Json::Value baseAgain;
    writeSensorHub(again, baseAgain, metadata);
    Json::Value kaironAgain;
    writeSensorList(again, kaironAgain);
    EXPECT_EQ(baseAgain, base);
    EXPECT_EQ(kaironAgain, kairon);
    EXPECT_EQ(idsOf(kairon), (std::vector<int32_t>{2, 4, 3, 1, 5}));
}

TEST(AngleDegrees, rounds_to_whole_degrees_within_a_turn)
{
    const double pi = std::acos(-1.0);
    // The rows fit adding a half, cutting toward zero and then bringing the result into one turn.
    // -0.1 is -5.73 degrees, which gives -5.23, then -5, then 355. -0.35 is -20.05 degrees, which
    // gives -19.55, then -19, then 341. A full turn gives 360, which becomes 0.
    const std::pair<double, int> rows[] = {{-0.1, 355}, {pi, 180}, {0.0, 0}, {2 * pi, 0}, {-2 * pi - 0.1, 355},
                                           {-0.35, 341}};
    for (const auto& [radians, degrees] : rows)
        EXPECT_EQ(angleDegrees(radians), degrees) << radians;
    // A yaw no device has still lands inside the turn, without a loop of 1e300 / 360 steps.
    for (const double huge : {1e300, -1e300}) {
        EXPECT_GE(angleDegrees(huge), 0);
        EXPECT_LE(angleDegrees(huge), 359);
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck
