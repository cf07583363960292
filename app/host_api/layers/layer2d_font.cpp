/*
 * Wraps one QFont, converting family names between std::wstring and QString; setters change that
 * font in place, so later draws use the new values.
 */
#include "host_api/layers/layer2d_font.h"

namespace vemo::kairon::pilot_deck {

Layer2dFont::Layer2dFont(const std::wstring& family, double pointSize) : font_(QString::fromStdWString(family))
{
    font_.setPointSizeF(pointSize);
}

std::wstring Layer2dFont::family() const
{
    return font_.family().toStdWString();
}

void Layer2dFont::setFamily(const std::wstring& family)
{
    font_.setFamily(QString::fromStdWString(family));
}

} // namespace vemo::kairon::pilot_deck
