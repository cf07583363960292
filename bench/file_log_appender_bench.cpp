// Log lines per second into a plain rotating log file, against the floor of
// writing the same line with fwrite and fflush; and the encrypted form.
#include "support/ratio_report.h"
#include "system/util/file_log_appender.h"
#include "system/util/log_file_public_key.h"
#include "system/util/log_line_format.h"

#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace vemo::system::util;

namespace {

// The static string is set on the first call only, so the three benchmarks, makeKey and the
// removal in main all get one path. Each % becomes a random character, which keeps runs side by
// side apart.
std::string benchFolder()
{
    static const std::string folder = [] {
        const auto path = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("pilotdeck-bench-%%%%%%");
        boost::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

std::shared_ptr<const LogData> sampleRecord()
{
    return std::make_shared<LogData>("vemo.bench.Source", LOG_LEVEL_INFO,
                                     "robot pose x=1.234 y=5.678 yaw=0.5 battery=87% state=moving");
}

// The line is formatted once, before the loop, so the timing covers the write, the flush, the size
// check and the rare restart, but no formatting.
void BM_FwriteFflush(benchmark::State& state)
{
    const std::string path = benchFolder() + "/reference.log";
    std::FILE* file = std::fopen(path.c_str(), "w");
    const std::string line = formatLogLine(*sampleRecord());
    for (auto _ : state) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
        // Same rotation budget as the appender: start again at 1,024,000 bytes.
        if (std::ftell(file) >= 1024000 && !(file = std::freopen(path.c_str(), "w", file))) {
            // A failed freopen has already closed the old stream and file is null here, so this
            // path must return before the fclose.
            state.SkipWithError("cannot start the reference log again");
            return;
        }
    }
    std::fclose(file);
    state.SetItemsProcessed(state.iterations());
}

void BM_PlainFileAppender(benchmark::State& state)
{
    // Same arguments as in the encrypted benchmark except for the file name and the last flag.
    FileLogAppender appender(benchFolder() + "/plain.log", LOG_LEVEL_DEBUG, false, 1, 3, false);
    const auto record = sampleRecord();
    for (auto _ : state)
        appender.append(record);
    state.SetItemsProcessed(state.iterations());
}

// The second openssl command runs only if the first succeeds, and any failure gives false. Both
// key files stay in the bench folder until main removes it.
bool makeKey()
{
    const std::string folder = benchFolder();
    const std::string command = "openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:4096 -out " + folder +
                                "/k.pem 2>/dev/null && openssl pkey -in " + folder + "/k.pem -pubout -out " + folder +
                                "/p.pem 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return false;
    std::ifstream in(folder + "/p.pem");
    setLogFilePublicKey(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    return true;
}

void BM_EncryptedFileAppender(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count. The
    // static makes the slow 4096-bit key once, and a failure is kept too, not retried.
    static const bool keyReady = makeKey();
    if (!keyReady) {
        state.SkipWithError("openssl could not make a key");
        return;
    }
    FileLogAppender appender(benchFolder() + "/encrypted.log", LOG_LEVEL_DEBUG, false, 1, 3, true);
    const auto record = sampleRecord();
    for (auto _ : state)
        appender.append(record);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_FwriteFflush);
BENCHMARK(BM_PlainFileAppender);
BENCHMARK(BM_EncryptedFileAppender);

} // namespace

int main(int argc, char** argv)
{
    const int result = pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"BM_PlainFileAppender", "BM_FwriteFflush"}, {"BM_EncryptedFileAppender", "BM_FwriteFflush"}});
    // With an error code remove_all does not throw, so a failed cleanup leaves the exit code as it
    // was.
    boost::system::error_code ignored;
    boost::filesystem::remove_all(benchFolder(), ignored);
    return result;
}
