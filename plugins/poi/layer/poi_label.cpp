/*
 * Decodes a display name strictly as UTF-8 and shortens it by UTF-16 units for drawing on the map.
 */
#include "poi/layer/poi_label.h"

#include <QString>
#include <QTextCodec>

namespace vemo::kairon::pilot_deck {

namespace {

const int maxLabelUnits = 15;

} // namespace

boost::optional<std::wstring> poiLabel(const std::string& displayName)
{
    QTextCodec::ConverterState state;
    QString text = QTextCodec::codecForName("UTF-8")->toUnicode(displayName.data(),
                                                                static_cast<int>(displayName.size()), &state);
    // remainingChars catches a name cut off inside a multi-byte sequence.
    if (state.invalidChars > 0 || state.remainingChars > 0) {
        return boost::none;
    }
    if (text.size() > maxLabelUnits) {
        // If index 14 holds a high surrogate, its partner would fall beyond the cut, so only 14
        // units are kept.
        const int keep = text.at(maxLabelUnits - 1).isHighSurrogate() ? maxLabelUnits - 1 : maxLabelUnits;
        text = text.left(keep) + " ...";
    }
    return text.toStdWString();
}

} // namespace vemo::kairon::pilot_deck
