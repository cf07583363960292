// Collects the header lines of an HTTP response as libcurl hands them over, one
// complete line per call, and turns them into a name-to-value map. Used on the
// thread that runs the transfer; not thread-safe.
#pragma once

#include <boost/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vemo::system::util {

class HttpHeaderLines {
public:
    // One line with its line end. A response with several header blocks (a
    // redirect, an interim "100 Continue") keeps the status line of the last
    // complete block and the header lines of all blocks, in order.
    void add(const char* data, std::size_t size);

    // Empty until a complete header block (status line to empty line) arrived.
    const std::string& statusLine() const { return statusLine_; }
    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string> takeLines() { return std::move(lines_); }

private:
    std::string statusLine_;
    std::string pendingStatus_;  // the status line of the block still arriving
    std::vector<std::string> lines_;
};

// Each line split at its first ":"; the value loses one leading blank
// ("A:  b" => "A" " b"); a later name replaces an earlier one; a line without
// ":" is stored as both name and value.
std::map<std::string, std::string> headerMapOf(const std::vector<std::string>& lines);

// The length a "Content-Length:" line (name in any case) announces; none for any
// other line or one without digits. A length past 2^64 - 1 gives 2^64 - 1.
boost::optional<uint64_t> contentLengthOf(const char* data, std::size_t size);

} // namespace vemo::system::util
