/*
 * Carries a cell's value from the model into an editor widget and back. The view calls
 * createEditor, then setEditorData, and setModelData on commit; the unchecked casts rely on each
 * delegate getting back the widget type it created. The edit role holds the text or number shown,
 * while the user role holds a check state or the key that picks a list. commitUserData is emitted
 * after the model is written, so a directly connected slot that reads the model comes after the
 * write.
 */
#include "vexel_cfg_tool/advanced/item_delegates.h"

#include "vexel_cfg_tool/helpers/display_text.h"
#include "vexel_cfg_tool/helpers/json_variant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QSpinBox>

namespace vemo::kairon::pilot_deck {

// Takes the whole cell rectangle, where the Qt base class would use just the area the style
// reserves for the text.
void UserDataDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

// An invalid index has no flags and so counts as not editable.
bool UserDataDelegate::isEditable(const QModelIndex& index)
{
    return (index.flags() & Qt::ItemIsEditable) != 0;
}

SpinBoxDelegate::SpinBoxDelegate(int32_t minimum, int32_t maximum, int32_t singleStep, QObject* parent)
    : UserDataDelegate(parent), minimum_(minimum), maximum_(maximum), singleStep_(singleStep)
{
}

QWidget* SpinBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (!isEditable(index))
        return nullptr;
    auto* editor = new QSpinBox(parent);
    editor->setRange(minimum_, maximum_);
    editor->setSingleStep(singleStep_);
    return editor;
}

void SpinBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // A cell that is not a number converts to 0, and the spin box then clamps to its range: with a
    // range of 5 to 10 the editor opens at 5.
    static_cast<QSpinBox*>(editor)->setValue(index.data(Qt::EditRole).toInt());
}

void SpinBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* spin = static_cast<QSpinBox*>(editor);
    // Parses text still being typed; without it value() could return the number from before the
    // last keystrokes.
    spin->interpretText();
    const int value = spin->value();
    model->setData(index, value, Qt::EditRole);
    emit commitUserData(index.row(), index.column(), value);
}

ComboBoxDelegate::ComboBoxDelegate(std::vector<EnumItemMetadata> entries, QObject* parent)
    : UserDataDelegate(parent), entries_(std::move(entries))
{
}

QComboBox* ComboBoxDelegate::newComboBox(QWidget* parent, const std::vector<EnumItemMetadata>& entries)
{
    auto* editor = new QComboBox(parent);
    editor->setEditable(false);
    // The key goes in as the item's user data, which is the role setModelData reads back through
    // currentData.
    for (const EnumItemMetadata& entry : entries)
        editor->addItem(QString::fromStdString(entry.name), jsonToVariant(entry.value));
    return editor;
}

QWidget* ComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    return isEditable(index) ? newComboBox(parent, entries_) : nullptr;
}

void ComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    // Matching is by exact text, and the first of two equal names wins. With entries Low and High,
    // a cell reading High selects index 1; a cell reading high finds nothing, and index -1 leaves
    // the box without a selection.
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    model->setData(index, box->currentText(), Qt::EditRole);
    emit commitUserData(index.row(), index.column(), box->currentData(Qt::UserRole));
}

void ComboBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    // Placed before it is opened, because the list pops up relative to the box's position.
    UserDataDelegate::updateEditorGeometry(editor, option, index);
    static_cast<QComboBox*>(editor)->showPopup();
}

// The base gets an empty list because createEditor is replaced here and reads table_; loading and
// committing are inherited.
DynamicComboBoxDelegate::DynamicComboBoxDelegate(std::map<std::string, std::vector<EnumItemMetadata>> entries,
                                                 QObject* parent)
    : ComboBoxDelegate({}, parent), table_(std::move(entries))
{
}

QWidget* DynamicComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                               const QModelIndex& index) const
{
    if (!isEditable(index))
        return nullptr;
    const QVariant key = index.data(Qt::UserRole);
    // The key is compared as text, so a user-role value of 2 finds the table entry "2". The
    // inherited commit writes just the edit role, so this key survives an edit.
    const auto found = key.isNull() ? table_.end() : table_.find(key.toString().toStdString());
    return newComboBox(parent, found == table_.end() ? std::vector<EnumItemMetadata>() : found->second);
}

CheckBoxDelegate::CheckBoxDelegate(QString checkedText, QString uncheckedText, QObject* parent)
    : UserDataDelegate(parent), checkedText_(std::move(checkedText)), uncheckedText_(std::move(uncheckedText))
{
}

QWidget* CheckBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    return isEditable(index) ? new QCheckBox(checkedText_, parent) : nullptr;
}

void CheckBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // An unset user role reads as false, so the box starts unchecked.
    static_cast<QCheckBox*>(editor)->setChecked(index.data(Qt::UserRole).toBool());
}

void CheckBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const bool checked = static_cast<QCheckBox*>(editor)->isChecked();
    // Both roles must change together: the text is what the cell shows, the bool is what
    // setEditorData reads at the next edit.
    model->setData(index, checked ? checkedText_ : uncheckedText_, Qt::EditRole);
    model->setData(index, checked, Qt::UserRole);
    emit commitUserData(index.row(), index.column(), checked);
}

NumericDelegate::NumericDelegate(QObject* parent) : UserDataDelegate(parent) {}

QWidget* NumericDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (!isEditable(index))
        return nullptr;
    auto* editor = new QLineEdit(parent);
    auto* validator = new QDoubleValidator(-1000.0, 1000.0, 6, editor);
    // Fixes the decimal separator to a point whatever the system locale, which is also the form
    // QVariant needs to turn the committed text back into a number.
    validator->setLocale(QLocale::c());
    editor->setValidator(validator);
    return editor;
}

void NumericDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QLineEdit*>(editor)->setText(doubleToText(index.data(Qt::EditRole).toDouble()));
}

void NumericDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Stays a string in the model and in the signal, so an entry of 1.50 keeps its trailing zero.
    const QString text = static_cast<QLineEdit*>(editor)->text();
    model->setData(index, text, Qt::EditRole);
    emit commitUserData(index.row(), index.column(), text);
}

} // namespace vemo::kairon::pilot_deck
