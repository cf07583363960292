/*
 * Takes paths apart and puts them together as plain text. splitPath and combinePath first run
 * normalizeSeparators; normalizePath splits, folds the parts and joins them again. A leading
 * separator survives the split as an empty first component, which joinPath turns back into a
 * separator.
 */
#include "system/util/path_text.h"

namespace vemo::system::util {

std::string normalizeSeparators(const std::string& path)
{
    std::string out;
    out.reserve(path.size());
    bool inRun = false;
    for (char c : path) {
        if (isPathSeparator(c)) {
            inRun = true;
            continue;
        }
        // A run of separators is written as one, and only once another character follows it.
        if (inRun)
            out += pathSeparator;
        inRun = false;
        out += c;
    }
    // A trailing run is dropped, so "/" alone becomes "".
    return out;
}

std::vector<std::string> splitPath(const std::string& path)
{
    const std::string normal = normalizeSeparators(path);
    std::vector<std::string> parts;
    // Without this the loop would return one empty part; "" and "/" both give no parts.
    if (normal.empty())
        return parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = normal.find(pathSeparator, start);
        // For the last part end is npos, and substr clips the oversized count to the end of the
        // text.
        parts.push_back(normal.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string joinPath(const std::vector<std::string>& components)
{
    std::string out;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0)
            out += pathSeparator;
        out += components[i];
    }
    return out;
}

std::string normalizePath(const std::string& path)
{
    std::vector<std::string> result;
    for (auto& part : splitPath(path)) {
        if (part == ".")
            continue;
        // A ".." that has nothing to cancel is kept, and a later one must not cancel it: "../../x"
        // stays as it is.
        if (part == ".." && !result.empty() && result.back() != "..") {
            result.pop_back();
            continue;
        }
        result.push_back(std::move(part));
    }
    return joinPath(result);
}

std::string getDirectoryPart(const std::string& path)
{
    const auto pos = path.rfind(pathSeparator);
    return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

std::string getFileNamePart(const std::string& path)
{
    const auto pos = path.rfind(pathSeparator);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string getExtensionPart(const std::string& path)
{
    const auto dot = path.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    const auto sep = path.rfind(pathSeparator);
    // A dot before the last separator belongs to a folder: "a.b/c" has no extension.
    if (sep != std::string::npos && dot < sep)
        return std::string();
    return path.substr(dot + 1);
}

std::string combinePath(const std::string& base, const std::string& relative)
{
    // Normalising drops the base's trailing separators, so "a//" and "b" give "a/b"; relative is
    // appended unchanged.
    return normalizeSeparators(base) + pathSeparator + relative;
}

} // namespace vemo::system::util
