// The title screen: a borderless engine message box over a band, with
// optional OK/Cancel/Yes/No buttons whose press closes the scene and leaves
// the button's flag as the result. GUI thread only.
#pragma once

#include "scene/scene_base.h"

#include <irrlicht/IGUIWindow.h>

#include <string>

namespace vemo::robot_platforms::kairon::gui {

class MessageScene : public SceneBase {
public:
    // Engine message-box flags: 1 OK, 2 Cancel, 4 Yes, 8 No, or-ed.
    MessageScene(irr::u8 buttons, IrrVisualFrontEndImpl* frontEnd) : SceneBase(frontEnd), buttons_(buttons) {}
    ~MessageScene() override;

    void activate() override;
    void drawBackground(const Viewport& viewport) override;
    void layout(const Viewport& viewport) override;
    void deactivate() override;
    bool handleGuiEvent(const irr::SEvent::SGUIEvent& event) override;
    void setMessage(const std::string& text);

    int result() const { return result_; }

private:
    void openBox(const wchar_t* text);
    void closeBox();

    irr::gui::IGUIWindow* box_ = nullptr;
    irr::gui::IGUIFont* smallFont_ = nullptr;
    irr::u8 buttons_;
    int result_ = 0;
};

} // namespace vemo::robot_platforms::kairon::gui
