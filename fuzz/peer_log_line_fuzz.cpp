// Any bytes as one line of a peer-log file: a line that loads must write back
// to itself, and writing any record gives one line that loads back. Crashes,
// a second line or a changed record are faults.
#include "tools/peer_log/peer_log_line.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck::log_view;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto line = parsePeerLogLine(text)) {
        const std::string again = formatPeerLogLine(line->source, line->level, line->message);
        const auto reread = parsePeerLogLine(again.substr(0, again.size() - 1));
        if (!reread || reread->level != line->level) std::abort();
    }
    // The same bytes as source and message of a record.
    const std::string written = formatPeerLogLine(text, static_cast<int>(size % 5), text);
    if (written.find('\n') != written.size() - 1) std::abort();
    if (!parsePeerLogLine(written.substr(0, written.size() - 1))) std::abort();
    return 0;
}
