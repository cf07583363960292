/*
 * Builds a peer-log line from its parts and finds the parts in such a line again. Both writers go
 * through appendPeerLogLine, and both parsers through parsePeerLogLineView, which moves from
 * bracket to bracket without copying; its views last only as long as the bytes passed in.
 */
#include "tools/peer_log/peer_log_line.h"

#include "tools/peer_log/peer_log_levels.h"

#include <cstring>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would pass
    // for control characters without the cast.
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

void appendCleaned(std::string& out, const std::string& text, bool inSource)
{
    for (const char c : text) {
        if (isControl(c))
            out += ' ';
        else if (inSource && c == ']')
            out += ')';
        else
            out += c;
    }
}

} // namespace

void appendPeerLogLine(std::string& out, const std::string& source, int level, const std::string& message)
{
    out += '[';
    appendCleaned(out, source, true);
    out += "] [";
    out += peerLogLevelName(level);
    out += "] ";
    appendCleaned(out, message, false);
    out += "\r\n";
}

std::string formatPeerLogLine(const std::string& source, int level, const std::string& message)
{
    std::string line;
    // Brackets, blanks, the longest level name and CR LF take 13 bytes, so 16 spare the line a
    // second allocation.
    line.reserve(source.size() + message.size() + 16);
    appendPeerLogLine(line, source, level, message);
    return line;
}

boost::optional<PeerLogLineView> parsePeerLogLineView(const char* data, std::size_t length)
{
    if (length > 0 && data[length - 1] == '\r') --length;
    if (length < 1 || data[0] != '[') return boost::none;
    const char* end = data + length;
    const char* sourceEnd = static_cast<const char*>(std::memchr(data + 1, ']', length - 1));
    // Three bytes must remain from the bracket on before the next two are read.
    if (sourceEnd == nullptr || end - sourceEnd < 3 || sourceEnd[1] != ' ' || sourceEnd[2] != '[')
        return boost::none;
    const char* word = sourceEnd + 3;
    const char* wordEnd = static_cast<const char*>(std::memchr(word, ']', static_cast<std::size_t>(end - word)));
    // The blank is required but the message may be empty: "[a] [INFO] " parses, and without its
    // last blank it does not.
    if (wordEnd == nullptr || end - wordEnd < 2 || wordEnd[1] != ' ') return boost::none;
    const int level = peerLogLevelOf(word, static_cast<std::size_t>(wordEnd - word));
    // "NULL" is not among the names peerLogLevelOf knows, so a line with that word is refused.
    if (level < 0) return boost::none;
    PeerLogLineView line;
    line.source = std::string_view(data + 1, static_cast<std::size_t>(sourceEnd - data - 1));
    line.level = level;
    line.message = std::string_view(wordEnd + 2, static_cast<std::size_t>(end - wordEnd - 2));
    return line;
}

boost::optional<PeerLogLine> parsePeerLogLine(const char* data, std::size_t length)
{
    const auto view = parsePeerLogLineView(data, length);
    if (!view) return boost::none;
    PeerLogLine line;
    line.source.assign(view->source);
    line.level = view->level;
    line.message.assign(view->message);
    return line;
}

} // namespace vemo::kairon::pilot_deck::log_view
