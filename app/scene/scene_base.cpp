#include "scene/scene_base.h"

#include "controller/data_model/i_robot_data.h"
#include "scene/hud_text.h"
#include "scene/irr_visual_front_end_impl.h"

#include <irrlicht/IGUIEnvironment.h>
#include <irrlicht/IGUISkin.h>

namespace vemo::robot_platforms::kairon::gui {
namespace {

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

} // namespace

void SceneBase::applySkin(const irr::io::path& fontFile)
{
    irr::gui::IGUIEnvironment* gui = frontEnd_->device()->getGUIEnvironment();
    irr::gui::IGUISkin* skin = gui->createSkin(irr::gui::EGST_BURNING_SKIN);
    gui->setSkin(skin);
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
    firstText_->setOverrideColor(irr::video::SColor(hudColor));
    secondText_->setOverrideColor(irr::video::SColor(hudColor));
    updateHud();
}

void SceneBase::updateHud()
{
    ::vemo::kairon::pilot_deck::IRobotData* data = frontEnd_->robotData();
    if (!firstText_ || !data)
        return;
    firstText_->setText(hudPoseLine(data->getPose()).c_str());
    secondText_->setText(hudVersionLine(data->getDeviceInfo().kdkVersion).c_str());
}

void SceneBase::releaseHud()
{
    for (irr::gui::IGUIStaticText** text : {&firstText_, &secondText_}) {
        if (*text)
            (*text)->remove();
        *text = nullptr;
    }
}

} // namespace vemo::robot_platforms::kairon::gui
