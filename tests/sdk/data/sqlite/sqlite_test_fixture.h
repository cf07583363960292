// A temporary folder for real database files and the connection's log lines,
// shared by the SQLite tests. Test thread only.
#pragma once

#include "data/i_data_query.h"
#include "data/i_scalar_reader.h"
#include "data/sqlite/detail/password_hash.h"
#include "data/sqlite/sqlite_connection.h"
#include "support/default_log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::data::sqlite {

// Hashes with few rounds while it lives, so that user tests run quickly.
class FastHashes {
public:
    FastHashes() { detail::PasswordHash::setRounds(1000); }
    ~FastHashes() { detail::PasswordHash::setRounds(detail::PasswordHash::kDefaultRounds); }
};

class SqliteTestFixture : public ::testing::Test {
protected:
    static constexpr const char* kConnectionSource = "vemo.data.sqlite.SqliteConnection";

    std::string path(const std::string& name) const { return folder_.file(name); }

    boost::shared_ptr<SqliteConnection> openConnection(const std::string& name = "data.db",
                                                        const SqliteCredentials& credentials = {}) {
        auto connection = SqliteConnection::create();
        EXPECT_TRUE(connection->open(path(name), credentials));
        return connection;
    }

    // Runs a statement that returns no rows; false when it fails.
    static bool run(IDataConnection& connection, const std::string& sql) {
        auto query = connection.prepare(sql);
        return query && query->executeScalar();
    }

    // Every line logged from `source` since the test began.
    std::vector<std::string> logged(const std::string& source = kConnectionSource) {
        return log_.textsFrom(source);
    }

private:
    pilotdeck::test::TempFolder folder_;
    pilotdeck::test::DefaultLogCapture log_;
};

} // namespace vemo::data::sqlite
