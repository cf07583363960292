/*
 * Keeps the first 1,999 characters of a longer text, leaving the last place for the ellipsis.
 */
#include "host_api/widgets/shown_text.h"

namespace vemo::kairon::pilot_deck {

QString shownText(const QString& text)
{
    if (text.size() <= maxShownTextLength) return text;
    return text.left(maxShownTextLength - 1) + QChar(0x2026);
}

} // namespace vemo::kairon::pilot_deck
