// Settings-style statements through the data layer, which prepares every
// statement anew, against the sqlite3 C API with one cached prepared statement.

#include "data/i_data_query.h"
#include "data/i_data_reader.h"
#include "data/i_scalar_reader.h"
#include "data/sqlite/sqlite_connection.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

namespace {

using vemo::data::sqlite::SqliteConnection;

constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?";
// The key is the primary key, so writing an existing one replaces its row and the table stays at a
// hundred rows.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)";

// One database for the whole run, with a hundred settings; writes skip the
// disk sync so that both sides measure statement work, not the disk.
class Database {
public:
    // The layer's connection creates the file and fills the table before the raw handle opens it,
    // because that handle is opened without SQLITE_OPEN_CREATE and needs an existing file.
    Database()
        : file_((boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("settings-%%%%%%.db"))
                    .string()),
          connection_(SqliteConnection::create()) {
        if (!connection_->open(file_, {})) {
            std::abort();
        }
        exec("PRAGMA synchronous = OFF");
        exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT)");
        for (int i = 0; i < 100; ++i) {
            exec("INSERT INTO settings VALUES('key." + std::to_string(i) + "', 'value " + std::to_string(i) + "')");
        }
        sqlite3_open_v2(file_.c_str(), &raw_, SQLITE_OPEN_READWRITE, nullptr);
        // The synchronous setting belongs to a connection, not to the database file, so the raw
        // handle needs it as well.
        sqlite3_exec(raw_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    }
    // Both connections are closed before the file is removed.
    ~Database() {
        sqlite3_close_v2(raw_);
        connection_->close();
        boost::filesystem::remove(file_);
    }

    SqliteConnection& connection() { return *connection_; }
    sqlite3* raw() { return raw_; }

private:
    void exec(const std::string& sql) { connection_->prepare(sql)->executeScalar(); }

    std::string file_;
    boost::shared_ptr<SqliteConnection> connection_;
    sqlite3* raw_ = nullptr;
};

// Built on first use and shared by all benchmarks and their threads; C++ guarantees that the
// initialisation of a local static runs once even when several threads arrive together.
Database& database() {
    static Database instance;
    return instance;
}

// Wraps onto the hundred inserted keys, so every lookup finds a row: 137 gives "key.37".
std::string keyFor(int64_t n) { return "key." + std::to_string(n % 100); }

void BM_LayerSelect(benchmark::State& state) {
    SqliteConnection& connection = database().connection();
    // Each thread starts at its own index, so the threads begin on different keys.
    int64_t n = state.thread_index();
    std::string value;
    for (auto _ : state) {
        auto query = connection.prepare(kSelect);
        // Parameters are numbered from 1 while result columns are numbered from 0, as in sqlite
        // itself.
        query->bindString(1, keyFor(n++));
        auto reader = query->executeReader();
        reader->getString(0, value);
        benchmark::DoNotOptimize(value);
    }
}
// UseRealTime measures wall time, which suits threads that may wait for one another, and adds
// "/real_time" to the names that main pairs up.
BENCHMARK(BM_LayerSelect)->Threads(1)->Threads(4)->UseRealTime();

void BM_RawCachedSelect(benchmark::State& state) {
    // Every thread prepares its own statement, since bindings and the current row belong to the
    // statement; only the connection is shared.
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database().raw(), kSelect, -1, &statement, nullptr);
    int64_t n = state.thread_index();
    std::string value;
    for (auto _ : state) {
        const std::string key = keyFor(n++);
        // A statement that has been stepped must be reset before it can be bound again; on the
        // first pass this has no effect.
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_step(statement);
        // The text belongs to the statement and is valid only until the next step or reset, so it
        // is copied out here.
        value.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                     sqlite3_column_bytes(statement, 0));
        benchmark::DoNotOptimize(value);
    }
    sqlite3_finalize(statement);
}
BENCHMARK(BM_RawCachedSelect)->Threads(1)->Threads(4)->UseRealTime();

void BM_LayerUpsert(benchmark::State& state) {
    SqliteConnection& connection = database().connection();
    int64_t n = 0;
    for (auto _ : state) {
        auto query = connection.prepare(kUpsert);
        query->bindString(1, keyFor(n));
        // The counter advances only here, after the key was bound, so key and value come from the
        // same number: 205 writes "written 205" under "key.5".
        query->bindString(2, "written " + std::to_string(n++));
        auto result = query->executeScalar();
        benchmark::DoNotOptimize(result->affectedRows());
    }
}
BENCHMARK(BM_LayerUpsert);

void BM_RawCachedUpsert(benchmark::State& state) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database().raw(), kUpsert, -1, &statement, nullptr);
    int64_t n = 0;
    for (auto _ : state) {
        const std::string key = keyFor(n);
        const std::string value = "written " + std::to_string(n++);
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(statement);
        benchmark::DoNotOptimize(sqlite3_changes(database().raw()));
    }
    sqlite3_finalize(statement);
}
BENCHMARK(BM_RawCachedUpsert);

} // namespace

int main(int argc, char** argv) {
    // The names must match the registered ones, including the suffixes added for real time and
    // thread count.
    return pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"BM_LayerSelect/real_time/threads:1", "BM_RawCachedSelect/real_time/threads:1"},
         {"BM_LayerSelect/real_time/threads:4", "BM_RawCachedSelect/real_time/threads:4"},
         {"BM_LayerUpsert", "BM_RawCachedUpsert"}});
}
