// Texts from robots and plug-ins as panels and boxes show them: cut to at most
// 2,000 characters, the last one an ellipsis, so one runaway message cannot
// blow up a box. Shown as plain text by the caller. Any thread.
#pragma once

#include <QString>

namespace vemo::kairon::pilot_deck {

inline constexpr int maxShownTextLength = 2000;

QString shownText(const QString& text);

} // namespace vemo::kairon::pilot_deck
