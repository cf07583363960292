// One line of a peer-log file: "[source] [LEVEL] message" and CR LF, in UTF-8.
// Writing blanks out line breaks and other control characters (TAB stays) in
// source and message, and turns a "]" of the source into ")", so a record from
// the robot is always one line that loads back as itself. Pure, any thread.
#pragma once

#include <boost/optional.hpp>

#include <string>
#include <string_view>

namespace vemo::kairon::pilot_deck::log_view {

struct PeerLogLine {
    std::string source;
    int level = 0;
    std::string message;
};

// The same parts pointing into the parsed bytes, for loaders that copy once.
struct PeerLogLineView {
    std::string_view source;
    int level = 0;
    std::string_view message;
};

// With the CR LF.
std::string formatPeerLogLine(const std::string& source, int level, const std::string& message);
// Appends the line to out, for writers that batch.
void appendPeerLogLine(std::string& out, const std::string& source, int level, const std::string& message);
// A line without its end (a trailing CR is dropped) matched whole against
// ^\[([^\]]*)\] \[(DEBUG|INFO|WARN|ERROR|FATAL)\] (.*)$; the message is kept
// verbatim. None for any other line.
boost::optional<PeerLogLineView> parsePeerLogLineView(const char* data, std::size_t length);
boost::optional<PeerLogLine> parsePeerLogLine(const char* data, std::size_t length);
inline boost::optional<PeerLogLine> parsePeerLogLine(const std::string& line)
{
    return parsePeerLogLine(line.data(), line.size());
}

} // namespace vemo::kairon::pilot_deck::log_view
