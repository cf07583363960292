// A composite map of one 4000 x 4000 explore grid put onto the fake REST robot
// on loopback, beside the same five requests with the same bytes sent through
// one reused libcurl easy handle: the upload's cost (conversion, package,
// waits) over the transfer itself. Also reports the peak resident growth of
// the uploads (the fake robot's copy of the body included), in MB.
#include "robot_platforms/detail/kairon_https_client.h"
#include "robot_platforms/detail/objects/map_package.h"
#include "robot_platforms/objects/composite_map_setter.h"
#include "robot_platforms/objects/detail/layer_robot_values.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "support/connected_client.h"
#include "support/fake_rest_robot.h"
#include "support/ratio_report.h"
#include "system/serialization/buffer_stream_adaptor.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <curl/curl.h>
#include <sys/resource.h>

#include <string>
#include <vector>

namespace {

namespace lp = vemo::features::location_provider;
namespace objects = vemo::robot_platforms::objects;
using pilotdeck::test::FakeRestRobot;

// 4000 x 4000 cells of one byte are 16,000,000 bytes for each upload.
constexpr int side = 4000;
const std::string core = "/api/core/";

// Serializes a map package into memory and returns it as a string. It makes both the robot's
// canned map reply and the body that the plain libcurl run posts.
std::string packageBytes(const lp::Map& map, lp::MapType type, lp::MapKind kind)
{
    std::vector<uint8_t> bytes;
    vemo::system::serialization::BufferStreamAdaptor stream(bytes);
    vemo::robot_platforms::detail::objects::MapPackage(map, type, kind, false).serialize(stream);
    return std::string(bytes.begin(), bytes.end());
}

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // This is a high-water mark that never falls, counted in kilobytes on Linux, so only the
    // difference of two readings says anything about the work between them.
    return usage.ru_maxrss;
}

struct Setup {
    FakeRestRobot robot;
    objects::CompositeMap map;
    boost::shared_ptr<vemo::robot_platforms::detail::KaironHttpsClient> client;
    long residentBeforeUploads = 0;

    Setup()
    {
        robot.setRecording(false);
        const auto yes = FakeRestRobot::reply(200, "true");
        robot.on("GET", core + "locationprovider/mapkinds", FakeRestRobot::reply(200, "[]"));
        robot.on("POST", "/kairon/locationprovider/map", yes);
        robot.on("POST", core + "locationprovider/pose", yes);
        robot.on("GET", core + "locationprovider/knownarea",
                 FakeRestRobot::reply(200, R"({"x":0,"y":0,"width":1,"height":1})"));
        // The map that the robot returns is a single cell, so reading it back adds little to the
        // time of the large upload.
        lp::BitmapMap small;
        small.setMapData(vemo::core::Vector2f(0, 0), Eigen::Vector2i(1, 1), 0.05f, {1}, 0);
        robot.on("GET", core + "locationprovider/map",
                 FakeRestRobot::reply(200, packageBytes(small, lp::MapType::Bitmap, lp::MapKind::Explorer)));

        auto grid = boost::make_shared<objects::GridMapLayer>();
        grid->setType(objects::GRID_MAP_LAYER_TYPE);
        grid->setUsage("explore");
        grid->setDimension(side, side);
        grid->setResolution(0.05f, 0.05f);
        // The cast comes before the multiplication, so the product is computed in size_t and not
        // in int.
        grid->mapData().resize(size_t(side) * side);
        // The cast keeps the low eight bits: cell 36 holds 252 and cell 37 holds 3 (259 - 256). As
        // 7 is odd, all 256 byte values occur before the pattern repeats.
        for (size_t i = 0; i < grid->mapData().size(); ++i) grid->mapData()[i] = uint8_t(i * 7);
        map.maps().push_back(grid);
        client = pilotdeck::test::connectedRestClient(robot);
        // Read last, so the 16 MB grid and the connection already belong to the baseline and do
        // not count as growth.
        residentBeforeUploads = peakResidentKb();
    }
};

Setup& setup()
{
    // Built on the first call and never deleted, so no destructor of the robot or client runs at
    // exit.
    static Setup* instance = new Setup();
    return *instance;
}

void BM_SetCompositeMap(benchmark::State& state)
{
    Setup& s = setup();
    objects::CompositeMapSetter setter(s.client);
    for (auto _ : state)
        if (!setter.setCompositeMap(s.map, vemo::core::Pose())) state.SkipWithError("upload refused");
    // Kilobytes to megabytes. The baseline is taken once per process, so the figure covers the
    // uploads of earlier calls of this function too. The libcurl run is registered after this one,
    // which keeps its body string out of the figure.
    state.counters["peak_growth_MB"] = double(peakResidentKb() - s.residentBeforeUploads) / 1024.0;
    // Counts grid cells and not the exact package size; the libcurl run counts the same way, so
    // the two rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * side * side);
}

// Returning the full length tells libcurl that the data was consumed; a smaller number would abort
// the transfer. Without a callback libcurl would write the replies to standard output.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// The same requests and bytes (the package built once, outside the loop).
void BM_CurlSameRequests(benchmark::State& state)
{
    Setup& s = setup();
    // The setup adds exactly one layer; a cast to a reference throws if that layer is of another
    // type.
    const auto& grid = dynamic_cast<const objects::GridMapLayer&>(*s.map.maps()[0]);
    const std::string body =
        packageBytes(objects::detail::toBitmapMap(grid), lp::MapType::Bitmap, lp::MapKind::Explorer);
    const std::string base = s.robot.baseAddress() + ":" + std::to_string(s.robot.port());
    const std::string pose = R"({"pitch":0.0,"roll":0.0,"x":0.0,"y":0.0,"yaw":0.0,"z":0.0})";
    const std::string knownArea = R"({"kind":0,"partially":false,"type":0})";
    const std::string mapRead = R"({"area":{"height":1.0,"width":1.0,"x":0.0,"y":0.0},"kind":0,"partially":false,"type":0})";

    // One handle serves all transfers, which lets libcurl keep its connection open between
    // requests.
    CURL* easy = curl_easy_init();
    // No "Expect: 100-continue" wait before the large body, as the client does.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
    auto perform = [&](const char* method, const std::string& path, const std::string& data) {
        // libcurl copies the URL, so the temporary string may go at the end of this statement.
        curl_easy_setopt(easy, CURLOPT_URL, (base + path).c_str());
        // Replaces only the method word. Setting post fields would otherwise make each request a
        // POST, and the GET requests here carry JSON bodies too.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method);
        // The body is not copied, so data has to live until the transfer ends; it does, as the
        // transfer runs inside this call.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, data.data());
        // The explicit size is needed because the package is binary: without it libcurl would stop
        // at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(data.size()));
        if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("curl failed");
    };
    for (auto _ : state) {
        perform("GET", core + "locationprovider/mapkinds", "");
        perform("POST", "/kairon/locationprovider/map", body);
        perform("POST", core + "locationprovider/pose", pose);
        perform("GET", core + "locationprovider/knownarea", knownArea);
        perform("GET", core + "locationprovider/map", mapRead);
    }
    curl_easy_cleanup(easy);
    // Freed after the handle, which refers to this list and does not own it.
    curl_slist_free_all(headers);
    state.SetBytesProcessed(int64_t(state.iterations()) * side * side);
}

BENCHMARK(BM_SetCompositeMap)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurlSameRequests)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The "/real_time" ending comes from UseRealTime above; the names must change together.
    return pilotdeck::bench::runWithRatios(argc, argv, {{"BM_SetCompositeMap/real_time", "BM_CurlSameRequests/real_time"}});
}
