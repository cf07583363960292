// The 3D view's tracking-mode buttons, one image per mode: an open target for
// the free camera, a locked target for following the robot, and a heading
// arrow in the target for following it heading first. Drawn by the build
// through pilotdeck_media_maker.
#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace pilotdeck::media {

enum class LocateButton { free, follow, headingLocked };

// "free", "follow", "heading-locked"; none for any other name.
std::optional<LocateButton> locateButtonNamed(const QString& name);

// A square image of locateButtonSize pixels on a transparent background.
QImage paintLocateButton(LocateButton button);

constexpr int locateButtonSize = 32;

} // namespace pilotdeck::media
