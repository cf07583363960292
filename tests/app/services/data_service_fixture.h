// A data service over a real data.db in a temporary folder: the connection pool
// and the service in their own application context, and the sqlite3 command
// to look at the file from outside. Test thread only.
#pragma once

#include "context/application_context.h"
#include "data/sqlite/sqlite_connection_pool.h"
#include "support/file_bytes.h"
#include "support/app/qt_printers.h"
#include "support/default_log_capture.h"
#include "support/temp_folder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace vemo::kairon::pilot_deck::test {

template <typename Service>
class DataServiceFixture : public ::testing::Test {
protected:
    static constexpr const char* sqliteSource = "vemo.data.sqlite.SqliteConnection";

    DataServiceFixture()
    {
        context.addService(pool);
        context.addService(service);
    }

    // What the sqlite3 command prints for the statements (or dot commands),
    // rows as "a|b" lines.
    std::string sqlite(const std::string& statements)
    {
        const std::string input = folder.file("input.sql");
        const std::string output = folder.file("output.txt");
        std::ofstream(input) << statements << "\n";
        const std::string command = "sqlite3 -batch " + database + " < " + input + " > " + output + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << statements;
        return pilotdeck::test::readFileBytes(output);
    }

    // Stops and starts the service alone, the pool staying up.
    bool restart() { return context.stopService(service) && context.startService(service); }

    pilotdeck::test::TempFolder folder;
    const std::string database = folder.file("data.db");
    pilotdeck::test::DefaultLogCapture log;
    boost::shared_ptr<data::sqlite::SqliteConnectionPool> pool =
        boost::make_shared<data::sqlite::SqliteConnectionPool>(database, data::sqlite::SqliteCredentials{});
    boost::shared_ptr<Service> service = Service::create();
    context::ApplicationContext context;
};

} // namespace vemo::kairon::pilot_deck::test
