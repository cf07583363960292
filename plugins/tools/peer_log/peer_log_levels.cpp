#include "tools/peer_log/peer_log_levels.h"

#include <cstring>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

bool named(int level)
{
    return level >= 0 && level < static_cast<int>(peerLogLevelNames.size());
}

} // namespace

const char* peerLogLevelName(int level)
{
    return named(level) ? peerLogLevelNames[static_cast<std::size_t>(level)] : "NULL";
}

QColor peerLogLevelColour(int level)
{
    static const std::array<QColor, 5> colours = {QColor(192, 192, 192), QColor(0, 255, 0), QColor(255, 255, 0),
                                                  QColor(255, 0, 0), QColor(255, 0, 0)};
    return named(level) ? colours[static_cast<std::size_t>(level)] : QColor(255, 255, 255);
}

int peerLogLevelOf(const char* word, std::size_t length)
{
    for (std::size_t i = 0; i < peerLogLevelNames.size(); ++i) {
        const char* name = peerLogLevelNames[i];
        if (std::strlen(name) == length && std::memcmp(name, word, length) == 0) return static_cast<int>(i);
    }
    return -1;
}

} // namespace vemo::kairon::pilot_deck::log_view
