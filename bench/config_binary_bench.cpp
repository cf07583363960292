// The configuration blob's encoder against JsonCpp's compact writer on the
// same realistic robot configuration (about 1.5 KB of compact JSON); and the
// export of a large one (200 sensors), encoding and atomic save of the ".bin"
// file, and its encoding alone, against fwrite, fsync and rename of the same
// bytes.
#include "config_tool/binary/config_binary.h"
#include "config_tool/document/robot_config.h"
#include "config_tool/export/config_c_source.h"

#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QString>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::RobotConfig;
using vemo::kairon::pilot_deck::SensorConfig;

// Fills a configuration with the given number of sensors and lets its own toJson write the
// document, so the benchmarks encode the layout that this class produces. The values depend only
// on the index, which makes every run encode the same data.
Json::Value robotDocument(int sensors)
{
    RobotConfig config;
    for (int i = 0; i < sensors; ++i) {
        SensorConfig sensor;
        sensor.id = i;
        // Types cycle through 0 to 5 and drivers alternate, so sensor 0 is on "control_bus" and
        // sensor 1 on "messaging".
        sensor.type = i % 6;
        sensor.driver = i % 2 ? "messaging" : "control_bus";
        sensor.installation_pose = {0.1 * i, -0.05 * i, 0.02, 0.3 * i, 0, 0};
        sensor.max_distance = 1.5f;
        // True for sensor 3 alone, so the two-sensor document has no sensor with this flag set.
        sensor.enable_use_filter = i == 3;
        config.sensors.push_back(sensor);
    }
    config.lidar_apertures = {{-1.5, 1.2}, {0.3, 1.2}};
    Json::Value document;
    config.toJson(document, true, false, Json::Value(), {"base", "lidar", "motion_plan", "features", "docking"});
    return document;
}

std::string compactText(const Json::Value& document)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::FastWriter writer;
    return writer.write(document);
#pragma GCC diagnostic pop
}

const Json::Value& document()
{
    static const Json::Value value = [] {
        Json::Value made = robotDocument(2);
        const size_t size = compactText(made).size();
        // Stops the program if a change to the configuration moves the document out of the
        // intended size, since the ratio would then describe another case.
        if (size < 1000 || size > 2048) {
            std::fprintf(stderr, "document of %zu bytes\n", size);
            std::abort();
        }
        return made;
    }();
    return value;
}

// Takes the function that returns the document, so one body serves both the small and the large
// case. The documents are cached, so calling it in the loop costs little more than a check.
void serializeBinary(benchmark::State& state, const Json::Value& (*made)())
{
    std::vector<uint8_t> out;
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vemo::kairon::pilot_deck::serializeConfigBinary(made(), out, error));
        benchmark::DoNotOptimize(out.data());
    }
}

void fastWriter(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(compactText(document()));
}

const Json::Value& largeDocument()
{
    static const Json::Value value = robotDocument(200);
    return value;
}

const std::vector<uint8_t>& largeBytes()
{
    // A failure ends the program here because the plain save would otherwise have no bytes to
    // write.
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> encoded;
        std::string error;
        if (!vemo::kairon::pilot_deck::serializeConfigBinary(largeDocument(), encoded, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        return encoded;
    }();
    return bytes;
}

void exportLarge(benchmark::State& state)
{
    // Removes the folder and the exported file when the benchmark function returns.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("robot.c.bin"));
    std::vector<uint8_t> out;
    std::string error;
    QString saveError;
    for (auto _ : state) {
        // Encoding and saving are both timed, and the save is tried only if the encoding
        // succeeded.
        if (!vemo::kairon::pilot_deck::serializeConfigBinary(largeDocument(), out, error) ||
            !vemo::kairon::pilot_deck::writeConfigBinaryFile(saveError, path, out)) {
            state.SkipWithError("export failed");
            // Reporting the error does not leave a range-based loop, so the break is needed.
            break;
        }
    }
}

// What an atomic save needs at least: the bytes into a temporary file, flushed
// to the disk, renamed over the target.
void saveSameBytes(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("robot.c.bin")).toStdString();
    // In the same folder as the target, because rename cannot move a file to another file system.
    const std::string temporary = path + ".tmp";
    const std::vector<uint8_t>& bytes = largeBytes();
    for (auto _ : state) {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        // The order matters: fflush hands the stdio buffer to the system, and only then can fsync
        // bring those bytes to the disk. A file that did not open stops the chain at its first
        // test.
        const bool saved = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                           std::fflush(file) == 0 && fsync(fileno(file)) == 0;
        // Closed after a failed write too, so that no handle leaks, and before the rename.
        if (file) std::fclose(file);
        if (!saved || std::rename(temporary.c_str(), path.c_str()) != 0) {
            state.SkipWithError("save failed");
            break;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    document();  // made before any timing starts
    // Building the bytes also builds the large document, so all three cached values exist before
    // the first benchmark.
    largeBytes();
    // Registered by call and not by macro, so that the document function can be passed along; the
    // ratios below refer to these names.
    benchmark::RegisterBenchmark("serialize_config_binary", serializeBinary, document);
    benchmark::RegisterBenchmark("fast_writer", fastWriter);
    benchmark::RegisterBenchmark("export_large_config", exportLarge)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("save_same_bytes", saveSameBytes)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("encode_large_config", serializeBinary, largeDocument)->Unit(benchmark::kMicrosecond);
    // Where a third string is given, it is the label of that pair.
    return pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"serialize_config_binary", "fast_writer"},
         {"export_large_config", "save_same_bytes", "export_large_config vs save_same_bytes (goal >= 0.5)"},
         {"encode_large_config", "save_same_bytes", "encode_large_config vs save_same_bytes (shown, no goal)"}});
}
