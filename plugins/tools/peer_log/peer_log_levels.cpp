/*
 * Maps a level number to its name, shared text, colour and brush, and a name back to its number.
 * The level is the index into each table, so all tables must keep the order of peerLogLevelNames
 * and grow with it.
 */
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

const QString& peerLogLevelText(int level)
{
    // Literals, so that a copy per row counts no references.
    static const std::array<QString, 6> texts = {QStringLiteral("DEBUG"), QStringLiteral("INFO"),
                                                 QStringLiteral("WARN"),  QStringLiteral("ERROR"),
                                                 QStringLiteral("FATAL"), QStringLiteral("NULL")};
    // The table has one entry more than there are names: level 2 gives "WARN", while -1 or 9 gives
    // the last, "NULL".
    return texts[named(level) ? static_cast<std::size_t>(level) : texts.size() - 1];
}

QColor peerLogLevelColour(int level)
{
    // ERROR and FATAL are the same red.
    static const std::array<QColor, 5> colours = {QColor(192, 192, 192), QColor(0, 255, 0), QColor(255, 255, 0),
                                                  QColor(255, 0, 0), QColor(255, 0, 0)};
    return named(level) ? colours[static_cast<std::size_t>(level)] : QColor(255, 255, 255);
}

const QBrush& peerLogLevelBrush(int level)
{
    // The last brush takes its white from the colour of an unnamed level.
    static const std::array<QBrush, 6> brushes = {
        QBrush(peerLogLevelColour(0)), QBrush(peerLogLevelColour(1)), QBrush(peerLogLevelColour(2)),
        QBrush(peerLogLevelColour(3)), QBrush(peerLogLevelColour(4)), QBrush(peerLogLevelColour(-1))};
    return brushes[named(level) ? static_cast<std::size_t>(level) : brushes.size() - 1];
}

int peerLogLevelOf(const char* word, std::size_t length)
{
    for (std::size_t i = 0; i < peerLogLevelNames.size(); ++i) {
        const char* name = peerLogLevelNames[i];
        // The word is not null-terminated, so the lengths must agree before the bytes are
        // compared; "WARNING" is thus not taken for "WARN".
        if (std::strlen(name) == length && std::memcmp(name, word, length) == 0) return static_cast<int>(i);
    }
    return -1;
}

} // namespace vemo::kairon::pilot_deck::log_view
