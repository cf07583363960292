// A text label at a map point: screen-aligned glyphs of a bitmap font drawn
// at the projection of the anchor. Marker and UWB labels. The text is read
// only while constructing; new text means a new object. GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"

#include "core/location.h"

#include <irrlicht/IGUIFont.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

struct TextBy3dPosOptions {
    const wchar_t* text = L"";
    // None: the engine's built-in font (the engine makes no text node without one).
    irr::gui::IGUIFont* font = nullptr;
    uint32_t colour = 0xFFFF0000;
    // Robot frame, metres.
    core::Location position;
};

class TextBy3dPosObject : public Object3DBase {
public:
    TextBy3dPosObject(Object3DManager* manager, const TextBy3dPosOptions& options);
    ~TextBy3dPosObject() override;
    static boost::shared_ptr<TextBy3dPosObject> create(Object3DManager* manager, const TextBy3dPosOptions& options);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
