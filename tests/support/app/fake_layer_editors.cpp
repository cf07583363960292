#include "support/app/fake_layer_editors.h"

namespace vemo::kairon::pilot_deck::test {

bool FakeAreaEditor::editArea(RectangleArea* area)
{
    ++edits;
    if (!edit) return false;
    edit(*area);
    return true;
}

bool FakePoiEditor::editPoi(core::PoseEntry* poi)
{
    ++edits;
    if (!edit) return false;
    edit(*poi);
    return true;
}

} // namespace vemo::kairon::pilot_deck::test
