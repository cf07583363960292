// Where tests save what a person should look at: build/test/screenshots/ (the
// folder beside the test executables' folder, or PILOTDECK_SCREENSHOT_DIR when
// set), made when missing. GUI thread.
#pragma once

#include <QString>

#include <string>

class QWidget;

namespace vemo::kairon::pilot_deck::test {

// The full path of fileName ("workspace_overlay.png") in the screenshot folder.
QString screenshotPath(const QString& fileName);

// Saves what the widget shows as <name>.png there; the saved file's path, or
// empty when it could not be written.
std::string saveScreenshot(QWidget& widget, const std::string& name);

} // namespace vemo::kairon::pilot_deck::test
