/*
 * Turns stored values into display texts, leaving the choice of digits to the readable number
 * helpers and adding the unit here.
 */
#include "config_tool/form/config_unit_texts.h"

#include "core/pi.h"
#include "system/util/readable_number.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {
namespace {

using vemo::core::pi;
// The editor's own context, so the units translate with its other texts.
constexpr const char* formContext = "vemo::kairon::pilot_deck::NrvnConfigToolForm";

} // namespace

// Pads to eight digits first, then strips: 26 becomes "0000001A" and, with dropLeadingZeros, "1A".
// The size test stops at one digit, so 0 gives "0".
QString formatHex32(uint32_t value, bool dropLeadingZeros)
{
    QString text = QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
    if (dropLeadingZeros) {
        while (text.size() > 1 && text.front() == QLatin1Char('0'))
            text.remove(0, 1);
    }
    return text;
}

QString numberText(double value)
{
    return QString::fromStdString(system::util::readableNumber(value));
}

QString numberText(float value)
{
    return QString::fromStdString(system::util::readableNumber(value));
}

QString centimetreText(double metres)
{
    return QString::fromStdString(system::util::readableScaledNumber(metres, 2)) +
           QCoreApplication::translate(formContext, " cm");
}

QString degreeText(double radians)
{
    return numberText((radians * 180) / pi) + QString::fromUtf8("\u00b0");
}

// Calculates in double and narrows once at the end, so the float overload of numberText() does not
// print digits beyond float precision.
QString degreeText(float radians)
{
    return numberText(static_cast<float>((static_cast<double>(radians) * 180) / pi)) + QString::fromUtf8("\u00b0");
}

// Moves the decimal point two places: 0.236 gives "23.6 %".
QString percentText(double fraction)
{
    return QString::fromStdString(system::util::readableScaledNumber(fraction, 2)) + QStringLiteral(" %");
}

QString secondsText(int seconds)
{
    return QCoreApplication::translate(formContext, "%1 s").arg(seconds);
}

// A negative value shows its 32-bit two's complement: -1 gives "FFFFFFFF".
QString hexText(int value)
{
    return QCoreApplication::translate(formContext, "Hex: ") + formatHex32(static_cast<uint32_t>(value), true);
}

} // namespace vemo::kairon::pilot_deck
