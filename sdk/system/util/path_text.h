// Path text helpers: pure string work on narrow paths, no file-system access.
// Both '/' and '\' are separators on input; outputs use pathSeparator. Used by
// the file helpers to build folders level by level and compare paths; any thread.
#pragma once

#include <string>
#include <vector>

namespace vemo::system::util {

// The one separator written in every output of these helpers.
constexpr char pathSeparator = '/';

inline bool isPathSeparator(char c) { return c == '/' || c == '\\'; }

// "a//b\c/" => "a/b/c"; "/a" => "/a".
std::string normalizeSeparators(const std::string& path);
// "/a/b" => {"", "a", "b"}.
std::vector<std::string> splitPath(const std::string& path);
std::string joinPath(const std::vector<std::string>& components);
// Drops ".", folds "..": "a/../../x" => "../x". No links, no case folding.
std::string normalizePath(const std::string& path);
// Only pathSeparator is looked for; callers normalise first.
std::string getDirectoryPart(const std::string& path);
std::string getFileNamePart(const std::string& path);
std::string getExtensionPart(const std::string& path);
std::string combinePath(const std::string& base, const std::string& relative);

} // namespace vemo::system::util
