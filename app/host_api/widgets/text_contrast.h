// How well a text colour reads on its background, by the WCAG contrast ratio
// (1 for equal colours up to 21 for black on white; 4.5 is the least that body
// text needs), and the nearest colour of a text that reaches it. Log tables and
// the screenshot tests use it. Pure functions; any thread.
#pragma once

#include <QColor>

namespace vemo::kairon::pilot_deck {

inline constexpr double readableContrast = 4.5;

// Alpha is ignored: both colours are taken as opaque.
double contrastRatio(const QColor& first, const QColor& second);

// text itself when it reads on background; otherwise text mixed towards white
// or black (whichever reads better there) just far enough, so its hue stays:
// red on rgb(43, 83, 125) becomes a light red.
QColor readableTextColour(const QColor& text, const QColor& background);

} // namespace vemo::kairon::pilot_deck
