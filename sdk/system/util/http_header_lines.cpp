/*
 * Gathers response header lines and interprets them. HttpHeaderLines holds a status line back
 * until the empty line that ends its block, while other lines are stored at once; headerMapOf and
 * contentLengthOf are independent of that state.
 */
#include "system/util/http_header_lines.h"

#include "system/util/text_transform.h"

#include <limits>

namespace vemo::system::util {

void HttpHeaderLines::add(const char* data, std::size_t size)
{
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.empty()) {
        // An empty line after trailers has no pending status line and must not wipe the one
        // already kept.
        if (!pendingStatus_.empty())
            statusLine_ = std::move(pendingStatus_);
        // A moved-from string has no guaranteed content, and the test for a new block relies on
        // this being empty.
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
        // Only the first colon splits, so "Host: robot:80" keeps "robot:80" as its value. Names
        // keep their case, so "ETag" and "etag" become two entries.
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

boost::optional<uint64_t> contentLengthOf(const char* data, std::size_t size)
{
    // Counts the colon: 14 characters of "content-length" plus 1.
    constexpr std::size_t nameLength = 15;
    if (size <= nameLength || toLower(std::string(data, nameLength)) != "content-length:")
        return boost::none;
    std::size_t at = nameLength;
    while (at < size && (data[at] == ' ' || data[at] == '\t'))
        ++at;
    if (at == size || data[at] < '0' || data[at] > '9')
        return boost::none;
    constexpr uint64_t most = std::numeric_limits<uint64_t>::max();
    uint64_t length = 0;
    // Stops at the first character that is no digit, such as the line end.
    for (; at < size && data[at] >= '0' && data[at] <= '9'; ++at) {
        const auto digit = static_cast<uint64_t>(data[at] - '0');
        // Tested before multiplying, which could wrap. At 1844674407370955161 a further 5 gives
        // exactly the maximum, while a 6 exceeds it and is capped; once capped, more digits leave
        // it there.
        length = length > (most - digit) / 10 ? most : length * 10 + digit;
    }
    return length;
}

} // namespace vemo::system::util
