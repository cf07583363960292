// A Yes/No message box as any thread asks the main service for it. A requested
// button with an empty text gets the main service's default ("Yes", "No").
// Plain value; texts are UTF-8.
#pragma once

#include <string>

namespace vemo::kairon::pilot_deck {

struct MessageBoxRequest {
    std::string title;
    std::string text;
    bool showYes = true;
    std::string yesText;
    bool showNo = true;
    std::string noText;
};

} // namespace vemo::kairon::pilot_deck
