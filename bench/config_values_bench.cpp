// The start-up read of every layer's visibility: the configuration service's
// getValues over 50 to 500 keys, one freshly prepared statement per key,
// against the sqlite3 C API stepping one reused prepared statement per key.
#include "services/config_manager_service.h"
#include "support/ratio_report.h"

#include "context/application_context.h"
#include "data/sqlite/sqlite_connection_pool.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::ConfigManagerService;

// The number of rows written and also the largest Arg below; a larger Arg would ask for keys that
// the table lacks.
constexpr int maxKeys = 500;

// For example "layers.layer7.visible" for 7. The fill and both benchmarks build their keys here,
// so they always match.
std::string layerKey(int n) { return "layers.layer" + std::to_string(n) + ".visible"; }

// data.db with the 500 layer keys, the service started over it, and a second
// raw handle on the same file.
class Settings {
public:
    // Starts the services first, then opens the raw handle and fills the table through it. The
    // random part of the file name keeps two runs at the same time apart.
    Settings()
        : file_((boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("data-%%%%%%.db")).string()),
          pool_(boost::make_shared<vemo::data::sqlite::SqliteConnectionPool>(file_,
                                                                              vemo::data::sqlite::SqliteCredentials{})),
          service_(ConfigManagerService::create())
    {
        context_.addService(pool_);
        context_.addService(service_);
        if (!context_.startAllServices()) std::abort();
        // Opened without the create flag, so this fails if starting the services has not made the
        // file.
        if (sqlite3_open_v2(file_.c_str(), &raw_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
        // One transaction: 500 separate writes would each wait for the disk.
        std::string fill = "BEGIN;";
        // Even numbers are stored as "true", odd ones as "false".
        for (int n = 0; n < maxKeys; ++n)
            fill += "INSERT INTO pd_config VALUES ('" + layerKey(n) + "', '" + (n % 2 ? "false" : "true") + "');";
        if (sqlite3_exec(raw_, (fill + "COMMIT;").c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    }
    // Closes the raw handle and stops the services before the file is removed, so that it is no
    // longer in use by then.
    ~Settings()
    {
        sqlite3_close_v2(raw_);
        context_.stopAllServices();
        boost::filesystem::remove(file_);
    }

    ConfigManagerService& service() { return *service_; }
    sqlite3* raw() { return raw_; }

private:
    // Declared before the pool, whose constructor reads it: members are initialised in the order
    // of declaration.
    std::string file_;
    vemo::context::ApplicationContext context_;
    boost::shared_ptr<vemo::data::sqlite::SqliteConnectionPool> pool_;
    boost::shared_ptr<ConfigManagerService> service_;
    sqlite3* raw_ = nullptr;
};

Settings& settings()
{
    static Settings instance;
    return instance;
}

void BM_ServiceGetValues(benchmark::State& state)
{
    // The service takes QString keys, so they are converted here, outside the timed loop.
    std::vector<QString> keys;
    for (int n = 0; n < state.range(0); ++n) keys.push_back(QString::fromStdString(layerKey(n)));
    for (auto _ : state) benchmark::DoNotOptimize(settings().service().getValues(keys));
    // Items are keys, so the rates for 50 and 500 keys can be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ServiceGetValues)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_RawReusedStatement(benchmark::State& state)
{
    std::vector<std::string> keys;
    for (int n = 0; n < state.range(0); ++n) keys.push_back(layerKey(n));
    sqlite3_stmt* statement = nullptr;
    // Compiled once for the whole run; the loop then only resets, binds and steps it.
    sqlite3_prepare_v2(settings().raw(), "SELECT value FROM pd_config WHERE key=?", -1, &statement, nullptr);
    // One slot for each key, kept between iterations so that its storage can be reused.
    std::vector<std::string> values(keys.size());
    for (auto _ : state) {
        for (size_t i = 0; i < keys.size(); ++i) {
            // SQLite refuses to bind to a statement that has been stepped and not reset. On the
            // first pass the reset does nothing.
            sqlite3_reset(statement);
            // Parameters count from 1. SQLITE_STATIC makes SQLite keep the pointer without a copy,
            // so the keys must stay unchanged while they are bound.
            sqlite3_bind_text(statement, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
            // The text belongs to the statement and is gone after the next step or reset, so it is
            // copied into the slot at once.
            if (sqlite3_step(statement) == SQLITE_ROW)
                values[i].assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                 static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        }
        benchmark::DoNotOptimize(values.data());
    }
    sqlite3_finalize(statement);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawReusedStatement)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    settings();  // made before any timing starts
    // No "/real_time" here, because these benchmarks are registered without UseRealTime.
    return pilotdeck::bench::runWithRatios(argc, argv,
                                           {{"BM_ServiceGetValues/50", "BM_RawReusedStatement/50"},
                                            {"BM_ServiceGetValues/500", "BM_RawReusedStatement/500"}});
}
