// Lets a numeric text box take a number, or the default-state text typed back
// in (so the user can return to the device's default). GUI thread.
#pragma once

#include <QValidator>

#include <memory>

namespace vemo::kairon::pilot_deck {

class NumberOrDefaultValidator : public QValidator {
public:
    // number: the validator of the numbers, owned by this one.
    NumberOrDefaultValidator(QValidator* number, QObject* parent);

    State validate(QString& input, int& position) const override;

private:
    std::unique_ptr<QValidator> number_;
};

} // namespace vemo::kairon::pilot_deck
