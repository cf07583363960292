// Whole-file helpers: tests, folders, listing, copy/move/delete, size, reading
// and writing whole files, the temporary folder. Used by the rotating log file
// and the robot's resource features; stateless, any thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vemo::system::util {

// Returned by getFileSize when the file cannot be opened (or is 4 GiB or more).
constexpr std::uint32_t invalidFileSize = 0xFFFFFFFFu;

// A regular file (after links); devices, pipes and sockets are not files.
bool isFile(const std::string& path);
bool isDirectory(const std::string& path);
// Creates every missing level; file-system errors other than "not found" throw
// boost::filesystem::filesystem_error.
bool createDirectories(const std::string& path);
// Entry names only, in file-system order; o keeps what was read before a failure.
bool listDirectory(const std::string& path, std::vector<std::string>& out);
// Overwrites destination; false when both name the same file.
bool copyFile(const std::string& destination, const std::string& source);
// Fails when destination exists; true without work when both name the same file.
bool moveFile(const std::string& destination, const std::string& source);
bool deleteFile(const std::string& path);
// Wide texts hold UTF-32 and are opened as UTF-8.
std::FILE* openFileWide(const std::wstring& path, const std::wstring& mode);
// With a trailing "/"; throws boost::filesystem::filesystem_error when missing.
std::string tempDirectory();
std::uint32_t getFileSize(const std::string& path);
// "" when the file cannot be opened or fully read; every byte is kept.
std::string readTextFile(const std::string& path);
// Carriage returns removed, split at line feeds; no empty last line.
std::vector<std::string> readLines(const std::string& path);
// False for empty content (the file is still created, empty).
bool writeTextFile(const std::string& path, const std::string& content);
std::vector<std::uint8_t> readFileBytes(const std::string& path);

} // namespace vemo::system::util
