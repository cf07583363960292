/*
 * Turns configuration values into display text and recognises the marker for defaults, whose
 * translation is stored once by initDefaultDisplayText and read by the other marker functions.
 */
#include "vexel_cfg_tool/helpers/display_text.h"

#include <QObject>

namespace vemo::kairon::pilot_deck {
namespace {

const char* const defaultMarker = "<default>";

QString& storedDefaultText()
{
    static QString text;
    return text;
}

} // namespace

void initDefaultDisplayText()
{
    storedDefaultText() = QObject::tr(defaultMarker);
}

const QString& defaultDisplayText()
{
    return storedDefaultText();
}

bool isDefaultDisplayText(const QString& text)
{
    // The raw marker is accepted too, so text that was never translated still counts as default.
    return text == storedDefaultText() || text == QLatin1String(defaultMarker);
}

QString intToText(int value)
{
    return QString::number(value);
}

QString doubleToText(double value)
{
    return QString::number(value, 'g', 6);
}

double textToDouble(const QString& text)
{
    return text.toDouble();
}

QString radiansToDegreesText(double radians)
{
    // One radian is 57.29578 degrees, which six significant digits turn into "57.2958°".
    return doubleToText(radians * 180.0 / 3.141592653589793) + QChar(0x00B0);
}

QString optionalDoubleToText(const boost::optional<double>& value)
{
    return value ? doubleToText(*value) : QString();
}

} // namespace vemo::kairon::pilot_deck
