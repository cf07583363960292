#include "config_tool/form/config_unit_texts.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr double pi = 3.141592653589793;
// The editor's own context, so the units translate with its other texts.
constexpr const char* formContext = "vemo::kairon::pilot_deck::NrvnConfigToolForm";

} // namespace

QString formatHex32(uint32_t value, bool dropLeadingZeros)
{
    QString text = QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
    if (dropLeadingZeros) {
        while (text.size() > 1 && text.front() == QLatin1Char('0'))
            text.remove(0, 1);
    }
    return text;
}

QString numberText17(double value)
{
    return QString::number(value, 'g', 17);
}

QString centimetreText(double metres)
{
    return numberText17(metres * 100) + QCoreApplication::translate(formContext, " cm");
}

QString degreeText(double radians)
{
    return numberText17((radians * 180) / pi) + QString::fromUtf8("\u00b0");
}

QString percentText(double fraction)
{
    return numberText17(fraction * 100) + QStringLiteral(" %");
}

QString secondsText(int seconds)
{
    return QCoreApplication::translate(formContext, "%1 s").arg(seconds);
}

QString hexText(int value)
{
    return QStringLiteral("Hex: ") + formatHex32(static_cast<uint32_t>(value), true);
}

} // namespace vemo::kairon::pilot_deck
