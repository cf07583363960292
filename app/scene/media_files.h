// The files the 3D view loads at run time, relative to the program folder
// (the working folder while the program runs); the build draws the fonts and
// the buttons into the program's media/ folder.
#pragma once

namespace vemo::robot_platforms::kairon::gui {

constexpr const char* smallFontFile = "media/fonts/dinprolight_6.xml";
constexpr const char* largeFontFile = "media/fonts/dinprolight_12.xml";
constexpr const char* logoFile = "media/img/norvane.png";
// The tracking-mode buttons, by mode: free camera, follow, heading locked.
constexpr const char* trackingButtonFiles[] = {
    "media/img/btn/btn.locate.free.png",
    "media/img/btn/btn.locate.png",
    "media/img/btn/btn.locate.headinglocked.png",
};

} // namespace vemo::robot_platforms::kairon::gui
