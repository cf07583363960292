// The configuration widgets: what each shows of a stored value, what it saves
// back, and the default state. Rows marked "kept" are values the user has not
// touched, which a save writes back exactly as loaded.
#include "vexel_cfg_tool/helpers/display_text.h"
#include "vexel_cfg_tool/widgets/check_box_widget.h"
#include "vexel_cfg_tool/widgets/combined_config_widget.h"
#include "vexel_cfg_tool/widgets/combo_box_widget.h"
#include "vexel_cfg_tool/widgets/config_widget_factory.h"
#include "vexel_cfg_tool/widgets/spin_box_widget.h"
#include "vexel_cfg_tool/widgets/text_box_widget.h"
#include "vexel_cfg_tool/widgets/vexel_cfg_page_widget.h"

#include "support/json_text.h"
#include "support/virtual_slot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;

// The path splits at the dot: the value lives under "value" inside the "lidar" object, which is
// why the table's rows give just that object's content.
ConfigItemMetadata item(DisplayType display, DataType data, double factor = 1.0)
{
    ConfigItemMetadata made;
    made.kairon_path = "lidar.value";
    made.name = "Value";
    made.display_type = display;
    made.data_type = data;
    made.kairon_scale_factor = factor;
    return made;
}

// The editor puts its default entry in front of these two, so A is at index 1 and B at index 2.
ConfigItemMetadata comboItem()
{
    ConfigItemMetadata made = item(DisplayType::Combobox, DataType::Enum);
    made.enums = {{Json::Value(1), "A"}, {Json::Value(2), "B"}};
    return made;
}

// The maximum of 10 is what the table's stored 15 runs into; the minimum stays as the metadata
// type sets it.
ConfigItemMetadata spinItem()
{
    ConfigItemMetadata made = item(DisplayType::Spinbox, DataType::Integer);
    made.max_value = 10;
    return made;
}

class ConfigWidgetsTest : public ::testing::Test {
protected:
    // Runs before each test body, so the default text is set before a widget is built or a row
    // compares with it.
    ConfigWidgetsTest() { initDefaultDisplayText(); }
};

// Takes each row through one cycle: build a widget, load a document, compare what is shown, edit
// if the row says so, save into a copy and compare the result. A widget writes its value back only
// after an edit, which is what protects stored values that the editor shows rounded, clamped or
// not at all.
TEST_F(ConfigWidgetsTest, load_edit_and_save_table)
{
    struct Row {
        const char* label;
        std::function<QWidget*()> make;
        const char* stored;  // the document's "lidar" object, or "" for none
        bool loads;
        QString shown;       // what the editor shows after the load
        std::function<void(QWidget&)> edit;  // null: untouched
        const char* saved;   // the "lidar" object after the save
    };
    // The cast is unchecked, so this and typeText may be used only in rows that make a text box.
    const auto text = [](QWidget& widget) { return static_cast<TextBoxWidget&>(widget).editor(); };
    // Sends key events instead of calling setText, so that the validator sees each character and
    // can refuse it. Selecting all and pressing Backspace empties the box first; with an empty
    // value nothing more is typed and the box stays empty. The returned function copies what it
    // needs, since it runs after this call has ended.
    const auto typeText = [&](const QString& value) {
        return [=](QWidget& widget) {
            text(widget)->selectAll();
            QTest::keyClick(text(widget), Qt::Key_Backspace);
            QTest::keyClicks(text(widget), value);
        };
    };
    // Returns a maker and not a widget, so that each row's widget is created when its turn comes
    // and the row's data type and factor are kept until then.
    const auto textBox = [](DataType data, double factor) {
        return [=] { return new TextBoxWidget(item(DisplayType::Textbox, data, factor), nullptr); };
    };
    const auto combo = [] { return new ComboBoxWidget(comboItem(), nullptr); };
    const auto check = [] { return new CheckBoxWidget(item(DisplayType::Checkbox, DataType::Bool), nullptr); };
    const auto spin = [] { return new SpinBoxWidget(spinItem(), nullptr); };
    // Index 0 is the default entry, so choosing it removes the value; index 1 stores 1 for A.
    const auto comboIndex = [](int index) {
        return [=](QWidget& widget) { static_cast<ComboBoxWidget&>(widget).editor()->setCurrentIndex(index); };
    };
    // The partly checked state stands for "no value": it is shown when the key is missing, and
    // choosing it removes the key.
    const auto checkState = [](Qt::CheckState state) {
        return [=](QWidget& widget) { static_cast<CheckBoxWidget&>(widget).editor()->setCheckState(state); };
    };
    // Brings the four kinds of editor to one text for comparing. A check box gives its Qt state as
    // a number: 0 unchecked, 1 partly checked, 2 checked. Whatever is none of the first three
    // kinds is taken to be a spin box without a check, so a new kind needs its own branch before
    // that.
    const auto shownText = [](QWidget& widget) -> QString {
        if (auto* box = dynamic_cast<TextBoxWidget*>(&widget))
            return box->editor()->text();
        if (auto* box = dynamic_cast<ComboBoxWidget*>(&widget))
            return box->editor()->currentText();
        if (auto* box = dynamic_cast<CheckBoxWidget*>(&widget))
            return QString::number(box->editor()->checkState());
        auto& box = static_cast<SpinBoxWidget&>(widget);
        // The spin box keeps a number even while its check is off, so the check decides whether
        // that number counts.
        return box.valueCheck()->isChecked() ? QString::number(box.spinBox()->value()) : defaultDisplayText();
    };
    const QString dflt = defaultDisplayText();
    // The stored value is divided by the factor for display and multiplied on saving: 1.5 at 0.01
    // shows 150, and 200 typed saves 2.0. An integer 25 at factor 10 gives 2.5 and shows 3; left
    // alone it saves 25, but typing the same 3 again counts as an edit and saves 30. Likewise a
    // long float is cut to six digits only when retyped. Refused characters are dropped singly, so
    // "1.5.2" becomes 1.52. An emptied number saves 0.0, an emptied string saves "", and neither
    // removes the key as the default text does.
    const Row rows[] = {
        {"float factor 0.01", textBox(DataType::Float, 0.01), R"({"value": 1.5})", true, "150", typeText("200"),
         R"({"value":2.0})"},
        {"integer factor 1", textBox(DataType::Integer, 1), R"({"value": -3})", true, "-3", typeText("-3"),
         R"({"value":-3})"},
        {"kept: untouched integer factor 10", textBox(DataType::Integer, 10), R"({"value": 25})", true, "3", nullptr,
         R"({"value":25})"},
        {"integer factor 10 edited", textBox(DataType::Integer, 10), R"({"value": 25})", true, "3", typeText("3"),
         R"({"value":30})"},
        {"kept: long float", textBox(DataType::Float, 1), R"({"value": 3.14159265358979})", true, "3.14159", nullptr,
         R"({"value":3.14159265358979})"},
        {"long float edited", textBox(DataType::Float, 1), R"({"value": 3.14159265358979})", true, "3.14159",
         typeText("3.14159"), R"({"value":3.14159})"},
        {"factor 0 shows the default", textBox(DataType::Float, 0), R"({"value": 7})", true, dflt, nullptr,
         R"({"value":7})"},
        {"default text removes", textBox(DataType::Float, 1), R"({"other": 1})", true, dflt, nullptr,
         R"({"other":1})"},
        {"default typed removes", textBox(DataType::Float, 1), R"({"value": 4})", true, "4", typeText(dflt),
         R"({"other":1})"},
        {"emptied float writes 0", textBox(DataType::Float, 1), R"({"value": 4})", true, "4", typeText(""),
         R"({"value":0.0})"},
        {"emptied string writes empty", textBox(DataType::String, 1), R"({"value": "x"})", true, "x", typeText(""),
         R"({"value":""})"},
        {"validator refuses letters", textBox(DataType::Integer, 1), R"({"value": 4})", true, "4", typeText("a1bc"),
         R"({"value":1})"},
        {"validator refuses a second point", textBox(DataType::Float, 1), R"({"value": 4})", true, "4",
         typeText("1.5.2"), R"({"value":1.52})"},
        {"kept: wrong kind in a text box", textBox(DataType::Float, 1), R"({"value": [1]})", false, dflt, nullptr,
         R"({"value":[1]})"},
        {"combo stored 2", combo, R"({"value": 2})", true, "B", nullptr, R"({"value":2})"},
        {"combo chosen A", combo, R"({"value": 2})", true, "B", comboIndex(1), R"({"value":1})"},
        {"combo default removes", combo, R"({"value": 2})", true, "B", comboIndex(0), R"({"other":1})"},
        {"kept: unmatched combo value", combo, R"({"value": 3})", false, dflt, nullptr, R"({"value":3})"},
        {"check true", check, R"({"value": true})", true, "2", nullptr, R"({"value":true})"},
        {"check false", check, R"({"value": false})", true, "0", checkState(Qt::Checked), R"({"value":true})"},
        {"check missing removes", check, R"({"other": 1})", true, "1", nullptr, R"({"other":1})"},
        {"check partial removes", check, R"({"value": true})", true, "2", checkState(Qt::PartiallyChecked),
         R"({"other":1})"},
        {"kept: wrong kind in a check box", check, R"({"value": "yes"})", false, "1", nullptr, R"({"value":"yes"})"},
        {"kept: out-of-range spin value", spin, R"({"value": 15})", true, "10", nullptr, R"({"value":15})"},
        {"spin edited writes the clamped value", spin, R"({"value": 15})", true, "10",
         [](QWidget& widget) { static_cast<SpinBoxWidget&>(widget).spinBox()->setValue(9); }, R"({"value":9})"},
        {"spin unchecked removes", spin, R"({"value": 5})", true, "5",
         [](QWidget& widget) { static_cast<SpinBoxWidget&>(widget).valueCheck()->setChecked(false); },
         R"({"other":1})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The widgets are made without a parent, so the row has to own and delete them.
        std::unique_ptr<QWidget> widget(row.make());
        // Goes from the QWidget side to the WidgetBase side of the same object. As a reference
        // cast it throws if a row makes a widget without that interface, instead of giving a null
        // pointer.
        auto& config = dynamic_cast<WidgetBase&>(*widget);
        Json::Value document = parseJson(std::string(R"({"lidar": )") + row.stored + "}");
        // False means that the stored value could not be shown, as with [1] in a text box. The row
        // goes on after it, because the save that follows must still keep that value.
        EXPECT_EQ(config.loadConfig(config::Kairon, document, nullptr), row.loads);
        EXPECT_EQ(shownText(*widget), row.shown);
        if (row.edit)
            row.edit(*widget);
        // The document the save writes into also holds "other", which stays.
        Json::Value saved = document;
        saved["lidar"]["other"] = 1;
        // Saving succeeds even where the load returned false.
        EXPECT_TRUE(config.saveConfig(config::Kairon, saved, nullptr));
        Json::Value expected = parseJson(row.saved);
        // Added to the expected side too, so that rows need to state just the value; in the rows
        // that remove it, "other" is all that is left.
        expected["other"] = 1;
        EXPECT_EQ(compactJson(saved["lidar"]), compactJson(expected));
    }
}

TEST_F(ConfigWidgetsTest, default_state_styles_and_spin_bounds)
{
    TextBoxWidget text(item(DisplayType::Textbox, DataType::Float), nullptr);
    EXPECT_EQ(text.editor()->text(), defaultDisplayText());
    EXPECT_EQ(text.editor()->styleSheet(), "color:#888888");
    // A change made by code is enough for the colour to switch; no typing is needed.
    text.editor()->setText("5");
    EXPECT_EQ(text.editor()->styleSheet(), "color:white");
    EXPECT_EQ(text.label()->text(), "Value");
    text.setHidden(true);
    EXPECT_TRUE(text.isHidden());
    // Asks the Qt base class directly: the widget itself must be hidden, not merely report it
    // through its own isHidden.
    EXPECT_TRUE(text.QWidget::isHidden());

    ComboBoxWidget combo(comboItem(), nullptr);
    // The default entry and the two enum values.
    ASSERT_EQ(combo.editor()->count(), 3);
    EXPECT_EQ(combo.editor()->itemText(0), defaultDisplayText());
    EXPECT_EQ(combo.editor()->styleSheet(), "color:#888888");
    combo.editor()->setCurrentIndex(2);
    EXPECT_EQ(combo.editor()->styleSheet(), "color:white");

    CheckBoxWidget check(item(DisplayType::Checkbox, DataType::Bool), nullptr);
    EXPECT_TRUE(check.editor()->isTristate());
    EXPECT_TRUE(check.isDefault());

    // The largest float as the maximum becomes the largest int.
    ConfigItemMetadata unbounded = item(DisplayType::Spinbox, DataType::Integer);
    // Limits beyond the range of int are clamped to its ends, since converting such a float to int
    // directly is undefined in C++. The step is rounded, 2.5 to 3.
    unbounded.min_value = -1e30f;
    unbounded.step = 2.5f;
    SpinBoxWidget spin(unbounded, nullptr);
    EXPECT_EQ(spin.spinBox()->maximum(), INT_MAX);
    EXPECT_EQ(spin.spinBox()->minimum(), INT_MIN);
    EXPECT_EQ(spin.spinBox()->singleStep(), 3);
    // isHidden tells the widget's own state and so works although no window is ever shown;
    // isVisible would be false for both here. With the check off the placeholder takes the place
    // of the spin box, and switching it on swaps the two.
    EXPECT_TRUE(spin.spinBox()->isHidden());
    EXPECT_FALSE(spin.placeholder()->isHidden());
    spin.valueCheck()->setChecked(true);
    EXPECT_FALSE(spin.spinBox()->isHidden());
    EXPECT_TRUE(spin.placeholder()->isHidden());
}

TEST_F(ConfigWidgetsTest, empty_paths_and_invalid_types)
{
    // Without an item there is no path: loading and saving both report success and leave the
    // document as it was.
    TextBoxWidget plain(nullptr);
    Json::Value document = parseJson(R"({"a": 1})");
    EXPECT_TRUE(plain.loadConfig(config::Base, document, nullptr));
    EXPECT_TRUE(plain.saveConfig(config::Base, document, nullptr));
    EXPECT_EQ(compactJson(document), R"({"a":1})");
    // A number outside the known targets throws, instead of falling back to one of the two
    // documents.
    EXPECT_THROW(plain.configPath(static_cast<config::TargetConfigType>(2)), std::runtime_error);
    // The target is checked even though this widget has no path to load from.
    EXPECT_THROW(plain.loadConfig(static_cast<config::TargetConfigType>(-1), document, nullptr), std::runtime_error);
}

// Pages and widgets are called through these slots: the reserved ones keep
// the operations after them in place.
TEST_F(ConfigWidgetsTest, the_widget_interface_keeps_its_reserved_slots_which_do_nothing)
{
    using W = WidgetBase;
    // The eight functions must lie in slots 1 to 8 in this order. Adding, removing or moving a
    // virtual function among them shifts the later ones and fails here.
    EXPECT_EQ(pilotdeck::test::virtualSlots(&W::reservedA, &W::reservedB, &W::setHidden, &W::isHidden, &W::reservedC,
                                            &W::loadConfig, &W::saveConfig, &W::isDefault),
              pilotdeck::test::consecutiveSlots(1, 8));
    TextBoxWidget text(nullptr);
    CombinedConfigWidget combined(nullptr);
    // One plain widget and one group, both without an item, are called through the base pointer,
    // so the virtual call itself is tested. A group without children counts as default.
    for (WidgetBase* widget : std::initializer_list<WidgetBase*>{&text, &combined}) {
        widget->reservedA(7);
        EXPECT_FALSE(widget->reservedB());
        EXPECT_FALSE(widget->reservedC());
        EXPECT_TRUE(widget->isDefault());
    }
}

TEST_F(ConfigWidgetsTest, combined_widgets_ask_every_child)
{
    ConfigItemMetadata combined = item(DisplayType::Combined, DataType::Object);
    combined.name = "Lidar";
    ConfigItemMetadata first = item(DisplayType::Textbox, DataType::Float);
    first.kairon_path = "lidar.a";
    ConfigItemMetadata second = comboItem();
    second.kairon_path = "lidar.b";
    ConfigItemMetadata third = item(DisplayType::Checkbox, DataType::Bool);
    third.kairon_path = "lidar.c";
    // The children are created in this order, so the check box is children()[2] below.
    combined.subitems = {first, second, third};
    std::unique_ptr<QWidget> widget(createConfigWidget(combined, nullptr));
    auto* group = dynamic_cast<CombinedConfigWidget*>(widget.get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->children().size(), 3u);
    EXPECT_EQ(group->label()->text(), "Lidar");
    EXPECT_TRUE(group->label()->font().bold());
    EXPECT_TRUE(group->isDefault());

    const Json::Value document = parseJson(R"({"lidar": {"a": 2, "b": 9, "c": true}})");
    // The 9 under "b" matches neither enum value, so the group as a whole reports false. The check
    // box after it is still filled, which shows that a failing child does not stop the loop.
    EXPECT_FALSE(group->loadConfig(config::Kairon, document, nullptr));
    EXPECT_EQ(static_cast<CheckBoxWidget*>(dynamic_cast<QWidget*>(group->children()[2]))->editor()->checkState(),
              Qt::Checked);
    // One child with a value is enough to take the group out of its default state.
    EXPECT_FALSE(group->isDefault());
    // A display type the factory does not know gives null, not an exception.
    ConfigItemMetadata unknown = item(static_cast<DisplayType>(9), DataType::Float);
    EXPECT_EQ(createConfigWidget(unknown, nullptr), nullptr);
    // A null is ignored, so the factory's result can be passed on without a check.
    group->addConfigWidget(nullptr);
    EXPECT_EQ(group->children().size(), 3u);
}

TEST_F(ConfigWidgetsTest, finish_layout_places_one_filler_at_the_end)
{
    VexelCfgPageWidget page(nullptr);
    page.addConfigWidget(new TextBoxWidget(item(DisplayType::Textbox, DataType::Float), nullptr));
    // Finished once with one widget and again after a second was added: the filler of the first
    // call must not stay between the two widgets, nor may a second one appear.
    page.finishLayout();
    page.addConfigWidget(new CheckBoxWidget(item(DisplayType::Checkbox, DataType::Bool), nullptr));
    page.finishLayout();
    QVBoxLayout* list = page.listLayout();
    int spacers = 0;
    // spacerItem() is null for an entry that holds a widget, so the sum counts the fillers alone.
    for (int index = 0; index < list->count(); ++index)
        spacers += list->itemAt(index)->spacerItem() ? 1 : 0;
    EXPECT_EQ(spacers, 1);
    ASSERT_NE(list->itemAt(list->count() - 1)->spacerItem(), nullptr);
    // A vertically expanding filler takes the spare height and so keeps the widgets together at
    // the top of the page.
    EXPECT_EQ(list->itemAt(list->count() - 1)->spacerItem()->sizePolicy().verticalPolicy(),
              QSizePolicy::MinimumExpanding);
    // The filler is an entry of the layout but not one of the page's children.
    EXPECT_EQ(page.children().size(), 2u);

    page.fillerEnabled = false;
    VexelCfgPageWidget withoutFiller(nullptr);
    // Has to be set before finishLayout, which is where the filler is placed.
    withoutFiller.fillerEnabled = false;
    withoutFiller.finishLayout();
    // The list holds one entry even with no widget added and the filler off, so an empty page does
    // not mean a count of zero.
    EXPECT_EQ(withoutFiller.listLayout()->count(), 1);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
