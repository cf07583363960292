/*
 * Widens the stock double validator, which rates an empty text or a lone minus as merely
 * intermediate, so that both count as finished input.
 */
#include "map_editor/number_edit_validator.h"

namespace vemo::kairon::pilot_deck {

NumberEditValidator::NumberEditValidator(QObject* parent) : QDoubleValidator(parent)
{
    setLocale(QLocale::c());
    setNotation(QDoubleValidator::StandardNotation);
}

QDoubleValidator::State NumberEditValidator::validate(QString& input, int& position) const
{
    if (input.isEmpty() || input == "-") return Acceptable;
    return QDoubleValidator::validate(input, position);
}

} // namespace vemo::kairon::pilot_deck
