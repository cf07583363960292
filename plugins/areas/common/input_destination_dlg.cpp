/*
 * Asks the operator for an x/y pair: ask fills the spin boxes from a start point, hands the dialog
 * to the prompt runner and builds the caller's point type from the taken values. Those values
 * change only when the boxes are set and on OK, so typing that ends in Cancel never reaches them.
 */
#include "areas/common/input_destination_dlg.h"

#include "ui_input_destination_dlg.h"

#include "host_api/widgets/prompt_runner.h"

namespace vemo::kairon::pilot_deck {

namespace detail {

InputDestinationForm::InputDestinationForm(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::InputDestination>())
{
    ui_->setupUi(this);
    connect(ui_->okButton, &QPushButton::clicked, this, &InputDestinationForm::onButtonOK);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

InputDestinationForm::~InputDestinationForm() = default;

void InputDestinationForm::setSpinBoxes(double x, double y)
{
    ui_->doubleSpinBoxX->setValue(x);
    ui_->doubleSpinBoxY->setValue(y);
    // Clamped and rounded as the operator would see them.
    x_ = ui_->doubleSpinBoxX->value();
    y_ = ui_->doubleSpinBoxY->value();
}

void InputDestinationForm::onButtonOK()
{
    x_ = ui_->doubleSpinBoxX->value();
    y_ = ui_->doubleSpinBoxY->value();
    accept();
}

} // namespace detail

template <class Point>
boost::optional<Point> InputDestinationDialog<Point>::ask(const Point& start)
{
    InputDestinationDialog dialog;
    dialog.setPosition(start);
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted)
        return boost::none;
    return dialog.position();
}

// The member bodies are defined here and not in the header, so a further point type needs its own
// instantiation beside these.
template class InputDestinationDialog<core::Vector2f>;
template class InputDestinationDialog<core::Location>;

} // namespace vemo::kairon::pilot_deck
