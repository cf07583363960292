// Text on a camera-facing quad of a given size with a top and a bottom
// colour. Available to layers. GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"

#include "core/location.h"

#include <irrlicht/IGUIFont.h>
#include <irrlicht/dimension2d.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace vemo::robot_platforms::kairon::gui::obj {

// Colours ARGB; position the centre in the robot frame, metres.
struct TextBillboardOptions {
    const wchar_t* text = L"";
    // None: the engine's built-in font.
    irr::gui::IGUIFont* font = nullptr;
    irr::core::dimension2df size{1, 1};
    uint32_t textColour = 0xFFFFFFFF;
    core::Location position;
    uint32_t topColour = 0xFFFFFFFF;
    uint32_t bottomColour = 0xFFFFFFFF;
};

class TextBillboard3DObject : public Object3DBase {
public:
    TextBillboard3DObject(Object3DManager* manager, const TextBillboardOptions& options);
    ~TextBillboard3DObject() override;
    static boost::shared_ptr<TextBillboard3DObject> create(Object3DManager* manager,
                                                           const TextBillboardOptions& options);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
