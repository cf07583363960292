/*
 * Builds, refreshes and takes down the heads-up display that scenes share. createHud sets the
 * skin, adds the two text lines and the tracking button, and holds the button's images; updateHud
 * then changes them in place, and releaseHud gives everything back. Between these calls the member
 * pointers tell whether a display exists, so updateHud and trackingButtonAt do nothing harmful
 * without one.
 */
#include "scene/scene_base.h"

#include "scene/hud_text.h"
#include "scene/irr_visual_front_end_impl.h"

#include <irrlicht/IGUIEnvironment.h>
#include <irrlicht/IGUISkin.h>
#include <irrlicht/IVideoDriver.h>

namespace vemo::robot_platforms::kairon::gui {
namespace {

// Colours are alpha first: a leading 00 makes an element fully transparent, and 4D leaves the
// window about 30 percent black.
const struct {
    irr::gui::EGUI_DEFAULT_COLOR which;
    irr::u32 argb;
} skinColors[] = {
    {irr::gui::EGDC_BUTTON_TEXT, 0xFFFFFFFF},   {irr::gui::EGDC_3D_DARK_SHADOW, 0x00000000},
    {irr::gui::EGDC_3D_FACE, 0x00000000},       {irr::gui::EGDC_3D_HIGH_LIGHT, 0x00000000},
    {irr::gui::EGDC_ACTIVE_BORDER, 0x00000000}, {irr::gui::EGDC_3D_LIGHT, 0x00000000},
    {irr::gui::EGDC_WINDOW, 0x4D000000},        {irr::gui::EGDC_INACTIVE_BORDER, 0x00000000},
    {irr::gui::EGDC_EDITABLE, 0x00000000},      {irr::gui::EGDC_FOCUSED_EDITABLE, 0x00000000},
};

constexpr irr::u32 hudColor = 0xFF00B8FF;
// A dark plate under the heads-up lines: the light blue text reads at 4.5:1 or
// better on it over anything the scene draws, white included.
constexpr irr::u32 hudBacking = 0xD0000000;

} // namespace

void SceneBase::applySkin(const irr::io::path& fontFile)
{
    irr::gui::IGUIEnvironment* gui = frontEnd_->device()->getGUIEnvironment();
    irr::gui::IGUISkin* skin = gui->createSkin(irr::gui::EGST_BURNING_SKIN);
    gui->setSkin(skin);
    // createSkin hands over a reference and setSkin takes its own, so ours is dropped; the
    // environment keeps the skin alive for the calls below.
    skin->drop();
    if (irr::gui::IGUIFont* font = gui->getFont(fontFile))
        skin->setFont(font);
    for (const auto& c : skinColors)
        skin->setColor(c.which, irr::video::SColor(c.argb));
}

void SceneBase::createHud()
{
    applySkin(smallFontFile);
    irr::gui::IGUIEnvironment* gui = frontEnd_->device()->getGUIEnvironment();
    firstText_ = gui->addStaticText(L"KAIRON KDK", irr::core::rect<irr::s32>(5, 5, 300, 25), false, true, nullptr,
                                    -1, false);
    secondText_ = gui->addStaticText(L"KDKVersion: <...>", irr::core::rect<irr::s32>(5, 20, 300, 40), false, true,
                                     nullptr, -1, false);
    for (irr::gui::IGUIStaticText* text : {firstText_, secondText_}) {
        text->setOverrideColor(irr::video::SColor(hudColor));
        // Setting a colour also switches on the background, which the last argument of
        // addStaticText left off.
        text->setBackgroundColor(irr::video::SColor(hudBacking));
    }
    irr::video::IVideoDriver* driver = frontEnd_->device()->getVideoDriver();
    for (std::size_t mode = 0; mode < std::size(trackingButtonFiles); ++mode) {
        trackingButtonImages_[mode] = driver->getTexture(trackingButtonFiles[mode]);
        // The extra reference keeps the image valid even if the driver's texture cache lets go of
        // it; releaseHud drops it. An image that failed to load stays null.
        if (trackingButtonImages_[mode])
            trackingButtonImages_[mode]->grab();
    }
    trackingButton_ = gui->addImage(trackingButtonImages_[0], irr::core::position2di(0, 0), true);
    // Without values this only matches the button to the current mode; both lines keep their
    // initial text.
    updateHud(boost::none);
}

void SceneBase::updateHud(const boost::optional<HudValues>& values)
{
    // A mode outside 0-2 changes nothing, the button included.
    const int mode = trackingMode();
    if (trackingButton_ && mode >= 0 && mode < static_cast<int>(std::size(trackingButtonFiles)))
        trackingButton_->setImage(trackingButtonImages_[mode]);
    if (!firstText_ || !values)
        return;
    firstText_->setText((values->pose ? hudPoseLine(*values->pose) : hudUnknownPoseLine()).c_str());
    secondText_->setText(hudVersionLine(values->platformVersion).c_str());
}

bool SceneBase::trackingButtonAt(irr::s32 x, irr::s32 y) const
{
    return trackingButton_ && trackingButton_->isVisible() &&
           trackingButton_->getAbsolutePosition().isPointInside(irr::core::position2di(x, y));
}

// The destructor does not do this, so a scene that called createHud must call it while the GUI
// environment still exists. Clearing each pointer makes a second call harmless and lets createHud
// run again.
void SceneBase::releaseHud()
{
    for (irr::gui::IGUIStaticText** text : {&firstText_, &secondText_}) {
        if (*text)
            (*text)->remove();
        *text = nullptr;
    }
    if (trackingButton_)
        trackingButton_->remove();
    trackingButton_ = nullptr;
    for (irr::video::ITexture*& image : trackingButtonImages_) {
        if (image)
            image->drop();
        image = nullptr;
    }
}

} // namespace vemo::robot_platforms::kairon::gui
