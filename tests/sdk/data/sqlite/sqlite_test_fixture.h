// A temporary folder for real database files and the connection's log lines,
// shared by the SQLite tests. Test thread only.
#pragma once

#include "data/sqlite/sqlite_connection.h"
#include "support/capturing_log_appender.h"
#include "system/util/log_manager.h"
#include "system/util/logger.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vemo::data::sqlite {

class SqliteTestFixture : public ::testing::Test {
protected:
    static constexpr const char* kConnectionSource = "vemo.data.sqlite.SqliteConnection";

    SqliteTestFixture()
        : folder_(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("sqlite-%%%%-%%%%-%%%%")),
          log_(std::make_shared<pilotdeck::test::CapturingLogAppender>()) {
        boost::filesystem::create_directories(folder_);
        system::util::LogManager::getDefault()->addAppender(log_);
    }

    ~SqliteTestFixture() override {
        system::util::LogManager::getDefault()->removeAppender(log_);
        boost::system::error_code ignored;
        boost::filesystem::remove_all(folder_, ignored);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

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

    // Every line logged from `source` so far: a marker record passes the
    // queue behind them.
    std::vector<std::string> logged(const std::string& source = kConnectionSource) {
        const std::string marker = "marker " + std::to_string(++markers_);
        system::util::info(kMarkerSource, "%s", marker.c_str());
        for (size_t count = 1; log_->waitFor(count); ++count) {
            const auto texts = log_->textsFrom(kMarkerSource);
            if (std::find(texts.begin(), texts.end(), marker) != texts.end()) {
                break;
            }
        }
        return log_->textsFrom(source);
    }

private:
    static constexpr const char* kMarkerSource = "pilotdeck.test.marker";

    boost::filesystem::path folder_;
    std::shared_ptr<pilotdeck::test::CapturingLogAppender> log_;
    int markers_ = 0;
};

} // namespace vemo::data::sqlite
