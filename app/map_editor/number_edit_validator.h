// The validator of the map editor's coordinate edits: numbers in the C locale
// ("1.5", never "1,5"), plus the empty text and "-", which the edits read as
// "leave as it is" or "no home dock". GUI thread.
#pragma once

#include <QDoubleValidator>

namespace vemo::kairon::pilot_deck {

class NumberEditValidator : public QDoubleValidator {
public:
    explicit NumberEditValidator(QObject* parent);
    State validate(QString& input, int& position) const override;
};

} // namespace vemo::kairon::pilot_deck
