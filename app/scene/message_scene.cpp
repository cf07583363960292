/*
 * Shows a message over a tinted band and turns a button press into a result code. activate opens
 * the box and the title text, layout places the box for the window size, and deactivate takes both
 * down. The text of an open box is not edited: setMessage replaces the whole box, so openBox and
 * closeBox share one counted reference held in box_.
 */
#include "scene/message_scene.h"

#include "scene/hud_text.h"
#include "scene/irr_visual_front_end_impl.h"
#include "scene/media_files.h"

#include <irrlicht/IGUIButton.h>
#include <irrlicht/IGUIEnvironment.h>
#include <irrlicht/IVideoDriver.h>

namespace vemo::robot_platforms::kairon::gui {
namespace {

constexpr irr::u32 messageClearColor = 0x00395898;

} // namespace

MessageScene::~MessageScene()
{
    closeBox();
}

void MessageScene::activate()
{
    SceneBase::activate();
    applySkin(largeFontFile);
    irr::gui::IGUIEnvironment* gui = frontEnd_->device()->getGUIEnvironment();
    smallFont_ = gui->getFont(smallFontFile);
    frontEnd_->setClearColor(messageClearColor);
    openBox(L"Message");
    firstText_ = gui->addStaticText(L"KAIRON KDK\r\nCOMMAND PORTAL", irr::core::rect<irr::s32>(28, 16, 275, 79),
                                    false, true, nullptr, -1, false);
}

void MessageScene::openBox(const wchar_t* text)
{
    irr::gui::IGUIEnvironment* gui = frontEnd_->device()->getGUIEnvironment();
    box_ = gui->addMessageBox(L"Title", text, false, buttons_, nullptr, -1, nullptr);
    box_->setDraggable(false);
    box_->setDrawBackground(false);
    box_->setDrawTitlebar(false);
    box_->getCloseButton()->setVisible(false);
    // The engine takes the box out of the GUI once a button is pressed; this reference keeps box_
    // valid until closeBox.
    box_->grab();
}

void MessageScene::closeBox()
{
    if (!box_)
        return;
    // Detaching first lets the GUI give up its reference while ours still holds the box; drop then
    // gives up ours.
    box_->remove();
    box_->drop();
    box_ = nullptr;
}

void MessageScene::drawBackground(const Viewport& viewport)
{
    irr::video::IVideoDriver* driver = frontEnd_->device()->getVideoDriver();
    const irr::s32 w = viewport.getWidth();
    const irr::s32 h = viewport.getHeight();
    // A band 200 pixels high across the middle: a window 600 high gets rows 200 to 400.
    driver->draw2DRectangle(irr::video::SColor(0x14FFFFFF),
                            irr::core::rect<irr::s32>(0, (h - 200) / 2, w, (h + 200) / 2));
    if (smallFont_)
        smallFont_->draw(L"Pilotdeck\nno robot connected", irr::core::rect<irr::s32>(w - 119, h - 34, w, h),
                         irr::video::SColor(0xFFFFFFFF));
    if (firstText_) {
        const irr::core::rect<irr::s32> title = firstText_->getAbsolutePosition();
        driver->draw2DRectangle(irr::video::SColor(0x4CFFFFFF),
                                irr::core::rect<irr::s32>(title.UpperLeftCorner.X - 20, title.UpperLeftCorner.Y,
                                                          title.UpperLeftCorner.X - 5, title.LowerRightCorner.Y));
    }
}

void MessageScene::layout(const Viewport& viewport)
{
    if (!box_)
        return;
    const irr::core::rect<irr::s32> box = box_->getRelativePosition();
    // Centred, then 20 pixels lower: a 300 by 100 box in an 800 by 600 window goes to (250, 270).
    box_->setRelativePosition(irr::core::position2di((viewport.getWidth() - box.getWidth()) / 2,
                                                     (viewport.getHeight() - box.getHeight()) / 2 + 20));
}

void MessageScene::deactivate()
{
    if (firstText_)
        firstText_->remove();
    // The text was never grabbed, so the pointer must not outlive remove; null also makes
    // drawBackground skip the bar.
    firstText_ = nullptr;
    closeBox();
    SceneBase::deactivate();
}

bool MessageScene::handleGuiEvent(const irr::SEvent::SGUIEvent& event)
{
    switch (event.EventType) {
    case irr::gui::EGET_MESSAGEBOX_YES:
        result_ = irr::gui::EMBF_YES;
        break;
    case irr::gui::EGET_MESSAGEBOX_NO:
        result_ = irr::gui::EMBF_NO;
        break;
    case irr::gui::EGET_MESSAGEBOX_OK:
        result_ = irr::gui::EMBF_OK;
        break;
    case irr::gui::EGET_MESSAGEBOX_CANCEL:
        result_ = irr::gui::EMBF_CANCEL;
        break;
    default:
        return false;
    }
    // Reached only for the four buttons, with result_ already set, so whatever close triggers can
    // read it.
    close();
    return true;
}

void MessageScene::setMessage(const std::string& text)
{
    closeBox();
    openBox(widenBounded(text).c_str());
    // The new box starts at the engine's own position and needs placing again.
    if (active_)
        layout(frontEnd_->viewport());
}

} // namespace vemo::robot_platforms::kairon::gui
