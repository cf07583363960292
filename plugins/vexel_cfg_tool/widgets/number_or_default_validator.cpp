/*
 * Accepts the default text first and leaves other input to the wrapped number validator.
 */
#include "vexel_cfg_tool/widgets/number_or_default_validator.h"

#include "vexel_cfg_tool/helpers/display_text.h"

namespace vemo::kairon::pilot_deck {

NumberOrDefaultValidator::NumberOrDefaultValidator(QValidator* number, QObject* parent)
    : QValidator(parent), number_(number)
{
}

QValidator::State NumberOrDefaultValidator::validate(QString& input, int& position) const
{
    if (isDefaultDisplayText(input))
        return Acceptable;
    // A beginning of the default text is Intermediate, since a line edit refuses a keystroke that
    // makes its text Invalid.
    if (!input.isEmpty() && defaultDisplayText().startsWith(input))
        return Intermediate;
    return number_->validate(input, position);
}

} // namespace vemo::kairon::pilot_deck
