#include "system/util/http_header_lines.h"

namespace vemo::system::util {

void HttpHeaderLines::add(const char* data, std::size_t size)
{
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.empty()) {
        if (!pendingStatus_.empty())
            statusLine_ = std::move(pendingStatus_);
        pendingStatus_.clear();
        return;
    }
    // Chunked trailers arrive after the block's end; only "HTTP/" opens a block.
    if (pendingStatus_.empty() && line.compare(0, 5, "HTTP/") == 0) {
        pendingStatus_ = std::move(line);
        return;
    }
    lines_.push_back(std::move(line));
}

std::map<std::string, std::string> headerMapOf(const std::vector<std::string>& lines)
{
    std::map<std::string, std::string> map;
    for (const std::string& line : lines) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            map[line] = line;
            continue;
        }
        std::size_t valueAt = colon + 1;
        if (valueAt < line.size() && line[valueAt] == ' ')
            ++valueAt;
        map[line.substr(0, colon)] = line.substr(valueAt);
    }
    return map;
}

} // namespace vemo::system::util
