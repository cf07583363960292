// The five cell editors of the sensor list, driven through createEditor,
// setEditorData and setModelData on a small model, with the values they announce.
#include "vexel_cfg_tool/advanced/item_delegates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

// Runs the cell editors of the sensor list without a table view. A test places one item in the
// model with cell(), lets open() create and fill the editor as a view would, changes the editor
// and calls setModelData(). That call writes the cell and also emits commitUserData, which the
// fixture records as a Commit. The tests compare both, because the text in the cell and the
// announced value may differ: a combo box shows a name and announces its key.
struct Commit {
    int row;
    int col;
    QVariant var;
};

class ItemDelegatesTest : public ::testing::Test {
protected:
    ItemDelegatesTest() : model(2, 2) {}

    // Replaces the item at row 1, column 1; the model owns the new one and deletes the old. Both
    // numbers differ from 0, so an announcement that left out its position would be noticed. A
    // role whose value is invalid stays unset, which is how a test gets an empty cell.
    QModelIndex cell(bool editable = true, QVariant edit = {}, QVariant user = {})
    {
        auto* item = new QStandardItem;
        item->setEditable(editable);
        if (edit.isValid())
            item->setData(edit, Qt::EditRole);
        if (user.isValid())
            item->setData(user, Qt::UserRole);
        model.setItem(1, 1, item);
        return model.index(1, 1);
    }
    // Gives null when the delegate opens no editor and also when the editor is of another type
    // than asked for. The editor belongs to parent and lives until the fixture goes.
    template <typename Editor>
    Editor* open(UserDataDelegate& delegate, const QModelIndex& index)
    {
        // One recorder per delegate, however often it is opened.
        QObject::disconnect(&delegate, &UserDataDelegate::commitUserData, nullptr, nullptr);
        // The lambda holds the fixture, which outlives the delegates, as those are locals of the
        // tests.
        QObject::connect(&delegate, &UserDataDelegate::commitUserData,
                         [this](int row, int col, QVariant var) { commits.push_back({row, col, var}); });
        QWidget* editor = delegate.createEditor(&parent, QStyleOptionViewItem(), index);
        if (!editor)
            return nullptr;
        delegate.setEditorData(editor, index);
        return qobject_cast<Editor*>(editor);
    }

    QWidget parent;
    QStandardItemModel model;
    std::vector<Commit> commits;
    const std::vector<EnumItemMetadata> boards{{Json::Value("sensor_board_1"), "Sensor Board 1"},
                                               {Json::Value("sensor_board_2"), "Sensor Board 2"}};
};

TEST_F(ItemDelegatesTest, cells_without_the_editable_flag_open_no_editor)
{
    SpinBoxDelegate spin(0, 1000, 1, nullptr);
    ComboBoxDelegate combo(boards, nullptr);
    DynamicComboBoxDelegate dynamic({{"bumper", boards}}, nullptr);
    CheckBoxDelegate check("Disabled", "Enabled", nullptr);
    NumericDelegate numeric(nullptr);
    // The cell carries a number and a known sensor type, so a missing editor comes from the
    // missing flag and not from missing data.
    const QModelIndex locked = cell(false, 1, QString("bumper"));
    for (UserDataDelegate* delegate : std::vector<UserDataDelegate*>{&spin, &combo, &dynamic, &check, &numeric})
        EXPECT_EQ(delegate->createEditor(&parent, QStyleOptionViewItem(), locked), nullptr);
}

TEST_F(ItemDelegatesTest, the_spin_box_stays_within_its_range)
{
    SpinBoxDelegate spin(0, 1000, 1, nullptr);
    const QModelIndex index = cell(true, 4);
    auto* editor = open<QSpinBox>(spin, index);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->value(), 4);
    // The spin box itself pulls the value into 0 to 1000, so 5000 is committed as 1000 and -3 as
    // 0. The second commit is what stays in the cell.
    editor->setValue(5000);
    spin.setModelData(editor, &model, index);
    editor->setValue(-3);
    spin.setModelData(editor, &model, index);
    ASSERT_EQ(commits.size(), 2u);
    EXPECT_EQ(commits[0].var, QVariant(1000));
    EXPECT_EQ(commits[1].var, QVariant(0));
    EXPECT_EQ(commits[1].row, 1);
    EXPECT_EQ(commits[1].col, 1);
    EXPECT_EQ(index.data(Qt::EditRole), QVariant(0));
}

TEST_F(ItemDelegatesTest, combo_boxes_show_names_and_announce_keys)
{
    ComboBoxDelegate combo(boards, nullptr);
    const QModelIndex shown = cell(true, QString("Sensor Board 2"));
    auto* editor = open<QComboBox>(combo, shown);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isEditable());
    // The name in the cell is looked up in the list; "Sensor Board 2" is entry 1, and its key
    // sensor_board_2 is announced.
    EXPECT_EQ(editor->currentIndex(), 1);
    combo.setModelData(editor, &model, shown);
    EXPECT_EQ(commits.back().var, QVariant(QString("sensor_board_2")));

    // A text matching no entry (case counts) opens with none; confirming writes "".
    const QModelIndex unmatched = cell(true, QString("sensor board 2"));
    editor = open<QComboBox>(combo, unmatched);
    EXPECT_EQ(editor->currentIndex(), -1);
    combo.setModelData(editor, &model, unmatched);
    EXPECT_EQ(unmatched.data(Qt::EditRole).toString(), "");
    EXPECT_FALSE(commits.back().var.isValid());

    const std::vector<EnumItemMetadata> sonars{{Json::Value(7), "Sonar KS"}, {Json::Value(8), "Sonar Wide"}};
    DynamicComboBoxDelegate dynamic({{"sonar", sonars}}, nullptr);
    // The entries are chosen by the text in the user role, here "sonar". The keys are numbers, so
    // the announced value is the integer 8 and not a text.
    const QModelIndex model8 = cell(true, QString("Sonar Wide"), QString("sonar"));
    editor = open<QComboBox>(dynamic, model8);
    ASSERT_EQ(editor->count(), 2);
    EXPECT_EQ(editor->currentIndex(), 1);
    dynamic.setModelData(editor, &model, model8);
    EXPECT_EQ(commits.back().var, QVariant(8));
    // Without a type, or with one the delegate has no list for, the editor still opens but has no
    // entries.
    for (const QVariant& key : {QVariant(), QVariant(QString("cliff"))}) {
        const QModelIndex index = cell(true, QString("Sonar KS"), key);
        EXPECT_EQ(open<QComboBox>(dynamic, index)->count(), 0);
    }
}

TEST_F(ItemDelegatesTest, the_check_box_writes_its_two_texts)
{
    CheckBoxDelegate check("Disabled", "Enabled", nullptr);
    // The user role holds the tick and the edit role the text. A tick means disabled, so a cell
    // that reads "Enabled" opens unticked under the caption "Disabled".
    const QModelIndex index = cell(true, QString("Enabled"), false);
    auto* editor = open<QCheckBox>(check, index);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Disabled");
    EXPECT_FALSE(editor->isChecked());
    editor->setChecked(true);
    // Ticking writes "Disabled" to the cell and true to the user role; the announcement carries
    // the boolean and not the text.
    check.setModelData(editor, &model, index);
    EXPECT_EQ(index.data(Qt::EditRole).toString(), "Disabled");
    EXPECT_EQ(index.data(Qt::UserRole), QVariant(true));
    EXPECT_EQ(commits.back().var, QVariant(true));
    editor->setChecked(false);
    check.setModelData(editor, &model, index);
    EXPECT_EQ(index.data(Qt::EditRole).toString(), "Enabled");
    EXPECT_EQ(commits.back().var, QVariant(false));
}

TEST_F(ItemDelegatesTest, the_number_editor_announces_its_text)
{
    NumericDelegate numeric(nullptr);
    const QModelIndex empty = cell(true);
    auto* editor = open<QLineEdit>(numeric, empty);
    ASSERT_NE(editor, nullptr);
    // An empty cell opens as "0", yet clearing the editor announces an empty text. A listener can
    // thus tell a removed value from a zero.
    EXPECT_EQ(editor->text(), "0");
    editor->clear();
    numeric.setModelData(editor, &model, empty);
    EXPECT_EQ(commits.back().var, QVariant(QString()));
    const QModelIndex value = cell(true, 0.123456789);
    editor = open<QLineEdit>(numeric, value);
    // The number is shown with six significant digits: 0.123456789 becomes 0.123457.
    EXPECT_EQ(editor->text(), "0.123457");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
