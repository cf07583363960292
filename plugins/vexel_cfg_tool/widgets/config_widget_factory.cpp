/*
 * Builds the widget class that matches an item's display type, passing the item and the parent on
 * to its constructor.
 */
#include "vexel_cfg_tool/widgets/config_widget_factory.h"

#include "vexel_cfg_tool/widgets/check_box_widget.h"
#include "vexel_cfg_tool/widgets/combined_config_widget.h"
#include "vexel_cfg_tool/widgets/combo_box_widget.h"
#include "vexel_cfg_tool/widgets/spin_box_widget.h"
#include "vexel_cfg_tool/widgets/text_box_widget.h"

namespace vemo::kairon::pilot_deck {

QWidget* createConfigWidget(const ConfigItemMetadata& item, QWidget* parent)
{
    switch (item.display_type) {
    case DisplayType::Textbox:
        return new TextBoxWidget(item, parent);
    case DisplayType::Combobox:
        return new ComboBoxWidget(item, parent);
    case DisplayType::Checkbox:
        return new CheckBoxWidget(item, parent);
    case DisplayType::Spinbox:
        return new SpinBoxWidget(item, parent);
    case DisplayType::Combined:
        return new CombinedConfigWidget(item, parent);
    }
    // Reached only by a display_type that equals none of the cases above, such as a number cast to
    // the enum; a caller must test for null before using the result.
    return nullptr;
}

} // namespace vemo::kairon::pilot_deck
