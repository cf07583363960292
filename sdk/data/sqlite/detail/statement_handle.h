// A prepared statement on a raw handle that finalizes itself; the user table
// layer runs its few fixed statements through it on the caller's thread.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::data::sqlite::detail {

class StatementHandle {
public:
    StatementHandle(sqlite3* db, const char* sql);
    ~StatementHandle();

    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;

    // The code of the prepare; SQLITE_OK when the statement is ready.
    int prepareResult() const { return prepareResult_; }
    // Each returns the bind's own result code.
    int bind(int index, const std::string& text);
    int bind(int index, const std::vector<uint8_t>& blob);
    int bind(int index, int64_t value);
    int step();

    std::string columnText(int column) const;
    std::vector<uint8_t> columnBlob(int column) const;
    int64_t columnInt64(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    int prepareResult_;
};

} // namespace vemo::data::sqlite::detail
