// The five level names of a peer-log record and their row colours; any other
// level is "NULL" in white. Pure, any thread.
#pragma once

#include <QBrush>
#include <QColor>
#include <QString>

#include <array>

namespace vemo::kairon::pilot_deck::log_view {

inline constexpr std::array<const char*, 5> peerLogLevelNames = {"DEBUG", "INFO", "WARN", "ERROR", "FATAL"};

const char* peerLogLevelName(int level);
// The name as one string that every row shares.
const QString& peerLogLevelText(int level);
QColor peerLogLevelColour(int level);
// The colour as one brush per level that every row shares.
const QBrush& peerLogLevelBrush(int level);
// 0 .. 4, or -1 for any other word (compared with case).
int peerLogLevelOf(const char* word, std::size_t length);

} // namespace vemo::kairon::pilot_deck::log_view
