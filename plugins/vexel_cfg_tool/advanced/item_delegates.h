// The cell editors of the sensor list: a spin box, a fixed combo box, a combo
// box whose entries depend on the cell's key, a check box with two texts and a
// number line edit. Each writes the model as Qt delegates do and then announces
// the edit with the value the program wants (a combo entry's key rather than
// its text). Cells without the editable flag get no editor. GUI thread.
#pragma once

#include "vexel_cfg_tool/metadata/config_group_metadata.h"

#include <QStyledItemDelegate>
#include <QVariant>

#include <map>
#include <string>
#include <vector>

class QComboBox;

namespace vemo::kairon::pilot_deck {

class UserDataDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    void commitUserData(int row, int col, QVariant var) const;

protected:
    static bool isEditable(const QModelIndex& index);
};

class SpinBoxDelegate : public UserDataDelegate {
    Q_OBJECT

public:
    SpinBoxDelegate(int32_t minimum, int32_t maximum, int32_t singleStep, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int32_t minimum_;
    int32_t maximum_;
    int32_t singleStep_;
};

class ComboBoxDelegate : public UserDataDelegate {
    Q_OBJECT

public:
    ComboBoxDelegate(std::vector<EnumItemMetadata> entries, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Opens the list at once.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    // A non-editable box with the entries, text and key.
    static QComboBox* newComboBox(QWidget* parent, const std::vector<EnumItemMetadata>& entries);

private:
    std::vector<EnumItemMetadata> entries_;
};

class DynamicComboBoxDelegate : public ComboBoxDelegate {
    Q_OBJECT

public:
    DynamicComboBoxDelegate(std::map<std::string, std::vector<EnumItemMetadata>> entries, QObject* parent);

    // The entries of the cell's user-role key; empty for a null or unknown key.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    std::map<std::string, std::vector<EnumItemMetadata>> table_;
};

class CheckBoxDelegate : public UserDataDelegate {
    Q_OBJECT

public:
    CheckBoxDelegate(QString checkedText, QString uncheckedText, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QString checkedText_;
    QString uncheckedText_;
};

class NumericDelegate : public UserDataDelegate {
    Q_OBJECT

public:
    explicit NumericDelegate(QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace vemo::kairon::pilot_deck
