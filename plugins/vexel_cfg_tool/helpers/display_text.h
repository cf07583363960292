// Display texts of configuration values: the "<default>" marker of a value left
// to the device's defaults, and number texts. GUI thread.
#pragma once

#include <QString>

#include <boost/optional.hpp>

namespace vemo::kairon::pilot_deck {

// Takes the translation of "<default>"; run after the plug-in's translator is installed.
void initDefaultDisplayText();
const QString& defaultDisplayText();
// The translated marker or the untranslated "<default>".
bool isDefaultDisplayText(const QString& text);

QString intToText(int value);
// Format 'g', precision 6.
QString doubleToText(double value);
// 0 when the text is no number.
double textToDouble(const QString& text);
// pi/2 => "90°".
QString radiansToDegreesText(double radians);
// Empty when there is no value.
QString optionalDoubleToText(const boost::optional<double>& value);

} // namespace vemo::kairon::pilot_deck
