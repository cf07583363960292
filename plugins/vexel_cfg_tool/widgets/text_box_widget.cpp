/*
 * Edits a number or a string as text, with the default text standing for no value. build picks the
 * validator from valueKind, so the base class must have set that before build runs. A load divides
 * a number by the scale factor and a save multiplies it back, while strings pass unscaled. Text
 * changes, typed or set by code, reach onLineEditTextChanged, which restyles the editor and
 * reports an edit.
 */
#include "vexel_cfg_tool/widgets/text_box_widget.h"

#include "vexel_cfg_tool/helpers/display_text.h"
#include "vexel_cfg_tool/widgets/labelled_row.h"
#include "vexel_cfg_tool/widgets/number_or_default_validator.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vemo::kairon::pilot_deck {

TextBoxWidget::TextBoxWidget(QWidget* parent) : BasicConfigWidget(parent), editor_(new QLineEdit(this))
{
    build({});
}

TextBoxWidget::TextBoxWidget(const ConfigItemMetadata& item, QWidget* parent)
    : BasicConfigWidget(item, parent), editor_(new QLineEdit(this))
{
    build(item.name);
}

void TextBoxWidget::build(const std::string& name)
{
    editor_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    if (valueKind == DataType::Integer) {
        // QLineEdit does not take ownership of a validator, so the wrapper gets the editor as its
        // parent and itself owns the inner one.
        editor_->setValidator(new NumberOrDefaultValidator(new QIntValidator, editor_));
    } else if (valueKind == DataType::Float) {
        auto* number = new QDoubleValidator;
        // The C locale fixes the decimal point as a dot, whatever the user's locale.
        number->setLocale(QLocale::c());
        number->setNotation(QDoubleValidator::ScientificNotation);
        editor_->setValidator(new NumberOrDefaultValidator(number, editor_));
    }
    label_ = addLabelledRow(*this, *editor_, name);
    connect(editor_, &QLineEdit::textChanged, this, &TextBoxWidget::onLineEditTextChanged);
    editor_->setText(defaultDisplayText());
    styleDefaultState(*editor_, true);
}

bool TextBoxWidget::isDefault() const
{
    return isDefaultDisplayText(editor_->text());
}

bool TextBoxWidget::showValue(const Json::Value* value, double factor)
{
    QString text = defaultDisplayText();
    bool shown = true;
    // Dividing by a zero or subnormal factor could overflow, so the default text is shown then and
    // the load still counts as shown. Otherwise a stored integer 1549 with factor 100 gives
    // floor(15.49 + 0.5) = 15; while it is unedited, a save still writes 1549.
    if (value && std::fabs(factor) >= std::numeric_limits<double>::min()) {
        if (valueKind == DataType::Float && value->isNumeric())
            text = doubleToText(value->asDouble() / factor);
        else if (valueKind == DataType::Integer && value->isConvertibleTo(Json::intValue) && value->isNumeric())
            text = intToText(static_cast<int>(std::floor(value->asInt() / factor + 0.5)));
        else if (valueKind == DataType::String && value->isString())
            text = QString::fromStdString(value->asString());
        else if (valueKind == DataType::Float || valueKind == DataType::Integer || valueKind == DataType::String)
            shown = false;
    }
    editor_->setText(text);
    return shown;
}

Json::Value TextBoxWidget::editedValue(double factor) const
{
    const QString text = editor_->text();
    if (isDefaultDisplayText(text))
        return Json::Value();
    switch (valueKind) {
    case DataType::Float:
        return textToDouble(text) * factor;
    case DataType::Integer:
    {
        // Kept inside the 64-bit range, so a huge factor cannot overflow the cast.
        const double limit = 9.2e18;
        // Halves round up, as in showValue: text 7 with factor 0.5 gives floor(3.5 + 0.5) = 4.
        const double rounded = std::floor(text.toInt(nullptr, 10) * factor + 0.5);
        return static_cast<Json::Int64>(std::max(-limit, std::min(limit, rounded)));
    }
    case DataType::String:
        return text.toStdString();
    default:
        return Json::Value();
    }
}

void TextBoxWidget::onLineEditTextChanged(const QString& text)
{
    styleDefaultState(*editor_, isDefaultDisplayText(text));
    noteChange();
}

} // namespace vemo::kairon::pilot_deck
