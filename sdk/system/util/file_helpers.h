// Whole-file helpers: tests, folders, listing, copy/move/delete, size, reading
// and writing whole files, the temporary folder. Used by the rotating log file,
// the robot's resource features and every reader of a file a user or a plug-in
// folder supplies (through readFileUpTo); stateless, any thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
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

// A configuration, description or pose file is a few kilobytes; anything near
// this is not one.
constexpr std::uint64_t maxConfigFileBytes = 4 * 1024 * 1024;

// What readFileUpTo found.
enum class FileRead { read, cannotOpen, notAFile, tooLarge, shortRead };
// "failed to open file", "not a regular file", "file too large", "failed to
// read file"; "" for read.
const char* fileReadError(FileRead outcome);
// Hands out a buffer of exactly the size asked, keeping the bytes it held
// (a string's or a byte array's resize, then its data).
using ReadBuffer = std::function<char*(std::size_t size)>;
// The whole content of a regular file of at most limit bytes. A folder, a
// device, a pipe or a socket is refused by its type and a file over the limit
// by its 64-bit size, both before a byte is read or a byte allocated; a file
// that grows past the limit while it is read is refused too, one that shrinks
// is a short read. A pipe is opened without waiting for its writer.
FileRead readFileUpTo(const std::string& path, std::uint64_t limit, const ReadBuffer& buffer);
// Out is left as it was unless the file is read.
FileRead readFileUpTo(const std::string& path, std::uint64_t limit, std::string& out);

} // namespace vemo::system::util
