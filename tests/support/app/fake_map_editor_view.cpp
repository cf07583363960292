/*
 * Stores layer editors in a map by key and finds them again for the test, by key or by kind.
 */
#include "support/app/fake_map_editor_view.h"

#include "host_api/workspace/i_rectange_area_layer_editor.h"

#include <utility>

namespace vemo::kairon::pilot_deck::test {

void FakeMapEditorView::registerLayerEditor(int key, boost::shared_ptr<ILayerEditor> editor)
{
    // A second registration under the same key replaces the first editor.
    editors_[key] = std::move(editor);
}

boost::shared_ptr<ILayerEditor> FakeMapEditorView::editor(int key) const
{
    const auto found = editors_.find(key);
    return found == editors_.end() ? nullptr : found->second;
}

std::vector<int> FakeMapEditorView::areaEditorKeys() const
{
    std::vector<int> keys;
    // The cast picks area editors by their interface, whatever their key; a null entry fails it
    // and is left out.
    for (const auto& [key, editor] : editors_)
        if (boost::dynamic_pointer_cast<IRectangeAreaLayerEditor>(editor)) keys.push_back(key);
    return keys;
}

} // namespace vemo::kairon::pilot_deck::test
