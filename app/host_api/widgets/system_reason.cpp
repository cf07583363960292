/*
 * Appends strerror's words, decoded from the locale's encoding, to a text for a non-zero code.
 */
#include "host_api/widgets/system_reason.h"

#include <cstring>

namespace vemo::kairon::pilot_deck {

QString withSystemReason(const QString& text, int code)
{
    return code != 0 ? text + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code)) : text;
}

} // namespace vemo::kairon::pilot_deck
