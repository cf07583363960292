// Saves what a widget shows as <build>/screenshots/<name>.png, for a person
// to look at; the folder is made when missing. GUI thread.
#pragma once

#include <string>

class QWidget;

namespace vemo::kairon::pilot_deck::test {

// The saved file's path; empty when it could not be written.
std::string saveScreenshot(QWidget& widget, const std::string& name);

} // namespace vemo::kairon::pilot_deck::test
