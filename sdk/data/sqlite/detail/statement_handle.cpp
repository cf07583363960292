/*
 * Owns one SQLite statement from prepare to finalize. Callers bind values before the first step,
 * then read columns while a step has delivered a row. Parameters count from 1, columns from 0.
 */
#include "data/sqlite/detail/statement_handle.h"

namespace vemo::data::sqlite::detail {

StatementHandle::StatementHandle(sqlite3* db, const char* sql)
    : prepareResult_(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr)) {
    // SQLite reports success with a null statement for empty or comment-only text; turning that
    // into an error gives callers a single result to check.
    if (prepareResult_ == SQLITE_OK && statement_ == nullptr) {
        prepareResult_ = SQLITE_MISUSE;
    }
}

// Finalizing a null statement does nothing, so a failed prepare needs no special case.
StatementHandle::~StatementHandle() { sqlite3_finalize(statement_); }

int StatementHandle::bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the argument may be destroyed before the
    // step.
    return sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int StatementHandle::bind(int index, const std::vector<uint8_t>& blob) {
    return sqlite3_bind_blob64(statement_, index, blob.data(), blob.size(), SQLITE_TRANSIENT);
}

int StatementHandle::bind(int index, int64_t value) {
    return sqlite3_bind_int64(statement_, index, value);
}

int StatementHandle::step() { return sqlite3_step(statement_); }

std::string StatementHandle::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // The length is asked for after the text, so it counts the UTF-8 bytes and keeps embedded
    // zeros. SQL NULL reads as an empty string.
    return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : std::string();
}

std::vector<uint8_t> StatementHandle::columnBlob(int column) const {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    // SQLite returns a null pointer for a zero-length blob as well as for NULL, so both give an
    // empty vector.
    return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
}

int64_t StatementHandle::columnInt64(int column) const { return sqlite3_column_int64(statement_, column); }

} // namespace vemo::data::sqlite::detail
