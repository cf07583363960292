/*
 * Checks the conversions between signed map cells, probabilities and grey levels, the saving of
 * maps as images, the test of whether line tracks hang together, and the lookup of a robot's
 * client. Grids are built from plain numbers, saved through the service into a temporary folder
 * and read back with Qt as pixel text, so cell order, grey and alpha are compared as they stand in
 * the file. Where a test runs a table of cases, its failure output names the case. GoogleTest
 * builds the fixture anew for each test, so no service or folder is shared between tests.
 */
#include "services/grey_magic_service.h"
#include "services/tracks_connected.h"

#include "context/application_context.h"
#include "features/location_provider/bitmap_map.h"
#include "robot_platforms/detail/kairon_tcp_client.h"
#include "host_api/robots/robot.h"
#include "support/app/fake_controller.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QImage>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

using features::location_provider::BitmapMap;
using features::location_provider::Map;

// Value i lands in column i % width of row i / width. The count is not compared with width x
// height here, which lets the refusal cases build grids that are too short or too long.
Map gridMap(int width, int height, const std::vector<int>& values)
{
    std::vector<uint8_t> cells;
    // The int8_t step fixes the signed value and the uint8_t step keeps its bits: -127 is stored
    // as 129 and -16 as 240.
    for (int value : values) cells.push_back(static_cast<uint8_t>(static_cast<int8_t>(value)));
    BitmapMap map;
    map.setMapData({0, 0}, {width, height}, 0.05f, cells, 0);
    return map;
}

// The path must be plain ASCII, since each byte becomes one wide character without decoding.
std::wstring wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

// Rows of "r,g,b,a" per pixel of the image read back, top line first.
std::vector<std::string> pixelRows(const std::string& path)
{
    // A file that cannot be read gives a null image of height 0, so the result is an empty list
    // and differs from the expected rows.
    const QImage image(QString::fromStdString(path));
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            row += (x ? " " : "") + std::to_string(qRed(pixel)) + "," + std::to_string(qGreen(pixel)) + "," +
                   std::to_string(qBlue(pixel)) + "," + std::to_string(qAlpha(pixel));
        }
        rows.push_back(row);
    }
    return rows;
}

class GreyMagicServiceTest : public ::testing::Test {
protected:
    pilotdeck::test::TempFolder folder;
    const boost::shared_ptr<GreyMagicService> service = GreyMagicService::create();
};

TEST_F(GreyMagicServiceTest, cell_values_convert_to_probability_and_grey_and_back)
{
    struct Row {
        int value;
        float probability;
        int grey;
        int back;  // probabilityToCellValue of the probability: 128 steps lose the ends
    };
    // The probabilities follow 1 / (1 + exp(-value / 16)): 16 gives 0.731059, and 255 times that
    // is 186.4, cut to 186. The cell -128 yields the same figures as -127. The way back is not
    // exact: 16 returns as 15 and 127 as 77.
    const Row rows[] = {
        {-128, 0.000357f, 0, -127}, {-127, 0.000357f, 0, -127}, {-16, 0.268941f, 68, -16}, {-1, 0.48438f, 123, -1},
        {0, 0.5f, 127, 0},          {1, 0.51562f, 131, 1},       {16, 0.731059f, 186, 15},  {127, 0.999643f, 254, 77},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        const auto value = static_cast<int8_t>(row.value);
        const float probability = service->cellValueToProbability(value);
        // The table rounds some figures to five decimals, which can be off by up to 5e-6.
        EXPECT_NEAR(probability, row.probability, 5e-6);
        EXPECT_EQ(service->cellValueToGrey(value), row.grey);
        EXPECT_EQ(service->probabilityToCellValue(probability), row.back);
    }
}

TEST_F(GreyMagicServiceTest, probabilities_outside_the_unit_range_are_clamped)
{
    struct Row {
        float probability;
        int value;
    };
    // Everything past an end lands on -127 or 127, the infinities included. NaN compares false
    // with both bounds, so it needs a row of its own; it must give the middle value.
    const Row rows[] = {
        {0.0f, -127},
        {0.5f, 0},
        {1.0f, 127},
        {-0.001f, -127},
        {-3.0f, -127},
        {1.5f, 127},
        {std::numeric_limits<float>::infinity(), 127},
        {-std::numeric_limits<float>::infinity(), -127},
        {std::nanf(""), 0},  // as 0.5
    };
    for (const Row& row : rows)
        EXPECT_EQ(service->probabilityToCellValue(row.probability), row.value) << row.probability;
}

TEST_F(GreyMagicServiceTest, grey_images_read_back_with_the_first_map_row_at_the_bottom)
{
    // Three rows of two cells; row 0 is the certain-free/occupied pair.
    const Map map = gridMap(2, 3, {-127, 127, 0, 16, -16, -128});
    struct Case {
        const char* file;
        bool alpha;
        std::vector<std::string> rows;
    };
    // Image lines count from the top, so the last grid row, -16 and -128, is expected first. The
    // alpha figures equal twice the distance of the grey from 127: greys 68 and 186 both give 118,
    // grey 0 gives 254, and grey 127, which is cell 0, is fully transparent.
    const Case cases[] = {
        {"grey.png", false, {"68,68,68,255 0,0,0,255", "127,127,127,255 186,186,186,255", "0,0,0,255 254,254,254,255"}},
        {"grey.bmp", false, {"68,68,68,255 0,0,0,255", "127,127,127,255 186,186,186,255", "0,0,0,255 254,254,254,255"}},
        {"alpha.png", true, {"68,68,68,118 0,0,0,254", "127,127,127,0 186,186,186,118", "0,0,0,254 254,254,254,254"}},
    };
    for (const Case& c : cases) {
        const std::string path = folder.file(c.file);
        // Starting with text in the string shows that a successful save leaves it alone; an empty
        // one could not tell that from clearing it.
        std::wstring error = L"untouched";
        const bool saved = c.alpha ? service->saveGreyImageWithAlpha(error, map, wide(path))
                                   : service->saveGreyImage(error, map, wide(path));
        EXPECT_TRUE(saved) << c.file;
        EXPECT_EQ(error, L"untouched") << c.file;
        EXPECT_EQ(pixelRows(path), c.rows) << c.file;
    }
    EXPECT_TRUE(QImage(QString::fromStdString(folder.file("alpha.png"))).hasAlphaChannel());
}

TEST_F(GreyMagicServiceTest, maps_that_make_no_image_are_refused_with_a_reason_and_no_file)
{
    struct Case {
        const char* name;
        Map map;
        const char* file;
        std::wstring error;  // the path follows where it ends in "to "
    };
    // A 2 x -1 grid without cells has a wrong cell count too, yet the size message is expected, so
    // the size must be checked before the count. The last two rows hold a valid 1 x 1 map and fail
    // only when the file is written.
    const Case cases[] = {
        {"width 0", gridMap(0, 3, {}), "a.png", L"image width or height is not positive"},
        {"negative height", gridMap(2, -1, {}), "a.png", L"image width or height is not positive"},
        {"empty handle", Map(), "a.png", L"image width or height is not positive"},
        {"cells short of width x height", gridMap(2, 2, {1, 2, 3}), "a.png",
         L"map cells do not number image width times height"},
        {"cells past width x height", gridMap(1, 1, {1, 2}), "a.png",
         L"map cells do not number image width times height"},
        {"suffix of no image format", gridMap(1, 1, {0}), "a.nvcm", L"failed to save to "},
        {"missing folder", gridMap(1, 1, {0}), "no/such/a.png", L"failed to save to "},
    };
    for (const Case& c : cases) {
        for (const bool alpha : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (alpha ? " with alpha" : ""));
            const std::wstring path = wide(folder.file(c.file));
            std::wstring error;
            EXPECT_FALSE(alpha ? service->saveGreyImageWithAlpha(error, c.map, path)
                               : service->saveGreyImage(error, c.map, path));
            // The length test guards the subtraction below it, which would wrap around for a
            // message shorter than three characters.
            const bool withPath = c.error.size() > 3 && c.error.compare(c.error.size() - 3, 3, L"to ") == 0;
            EXPECT_EQ(error, withPath ? c.error + path : c.error);
            EXPECT_FALSE(QFile::exists(QString::fromStdWString(path)));
        }
    }
}

TEST_F(GreyMagicServiceTest, tracks_are_connected_when_every_one_is_reached_through_lines_that_meet)
{
    using core::Line;
    struct Case {
        const char* name;
        std::vector<Line> lines;
        bool connected;
    };
    // Lines meet when two ends lie closer than 0.01 or when they cross within their extents
    // widened by 0.01. A gap of 0.005 joins and one of 0.02 does not. Parallel lines have no
    // crossing point, so only their ends count: 0..2 and 1..3 on one axis overlap but stay apart,
    // and ends exactly 0.01 apart fail. The upright line at x = 0.01 passes because its crossing
    // point lies on the widened extent. In "two groups" every line has a neighbour, yet no path
    // joins the pairs.
    const Case cases[] = {
        {"none", {}, true},
        {"one", {{0, 0, 1, 0, 1}}, true},
        {"shared end", {{0, 0, 1, 0, 1}, {1, 0, 1, 1, 2}}, true},
        {"gap within the tolerance", {{0, 0, 1, 0, 1}, {1.005f, 0, 2, 0, 2}}, true},
        {"gap past the tolerance", {{0, 0, 1, 0, 1}, {1.02f, 0, 2, 0, 2}}, false},
        {"crossing", {{0, 0, 2, 2, 1}, {0, 2, 2, 0, 2}}, true},
        {"end on the middle of another", {{0, 0, 2, 0, 1}, {1, 0, 1, 3, 2}}, true},
        {"reached through a later one", {{0, 0, 1, 0, 1}, {5, 0, 6, 0, 2}, {1, 0, 5, 0, 3}}, true},
        {"two groups", {{0, 0, 1, 0, 1}, {1, 0, 1, 1, 2}, {5, 5, 6, 5, 3}, {6, 5, 6, 6, 4}}, false},
        {"parallel, apart", {{0, 0, 1, 0, 1}, {0, 1, 1, 1, 2}}, false},
        {"perpendicular ends 0.02 apart", {{0, 0, 1, 0, 1}, {1, 0.02f, 1, 1, 2}}, false},
        {"collinear overlap, ends apart", {{0, 0, 2, 0, 1}, {1, 0, 3, 0, 2}}, false},
        {"chain given out of order", {{0, 0, 1, 0, 1}, {1, 1, 2, 1, 2}, {1, 0, 1, 1, 3}}, true},
        {"collinear ends exactly 0.01 apart", {{-1, 0, 0, 0, 1}, {0.01f, 0, 1, 0, 2}}, false},
        {"collinear ends 0.005 apart", {{-1, 0, 0, 0, 1}, {0.005f, 0, 1, 0, 2}}, true},
        {"end on the extent widened by the tolerance", {{-1, 0, 0, 0, 1}, {0.01f, 0, 0.01f, 1, 2}}, true},
    };
    for (const Case& c : cases) {
        // The free function and the service method must give the same answer for every case.
        EXPECT_EQ(tracksConnected(c.lines), c.connected) << c.name;
        EXPECT_EQ(service->areLinesConnected(c.lines), c.connected) << c.name;
    }
}

TEST_F(GreyMagicServiceTest, the_robot_client_comes_from_the_robots_controller)
{
    const auto client = robot_platforms::detail::KaironTcpClient::create();
    const auto robot = boost::make_shared<Robot>("SN-1", "SN-1", NrvnRobotTcpConnectSession{});
    // A null robot and a robot that has no controller yet both give a null client instead of
    // failing, so these checks must come before the controller is set.
    EXPECT_EQ(service->getRobotClient(nullptr), nullptr);
    EXPECT_EQ(service->getRobotClient(robot), nullptr);
    auto controller = std::make_shared<test::FakeController>(nullptr, nullptr);
    controller->setPlatformClient(client);
    int data = 0;
    robot->setRobotControllerAndData(controller, reinterpret_cast<IRobotData*>(&data));
    // Compares pointers: the very client held by the controller must come back, not an equal one.
    EXPECT_EQ(service->getRobotClient(robot), client);
}

TEST_F(GreyMagicServiceTest, the_service_is_found_by_its_interface_and_starts_without_dependencies)
{
    context::ApplicationContext context;
    context.addService(service);
    ASSERT_TRUE(context.startAllServices());
    // The lookup is by the interface's type, not the concrete class, and the cast confirms that
    // the service found implements it.
    EXPECT_NE(boost::dynamic_pointer_cast<IGreyMagic>(context.findServiceByType(typeid(IGreyMagic))), nullptr);
    EXPECT_TRUE(context.stopService(service));
}

} // namespace
} // namespace vemo::kairon::pilot_deck
