// The main window's stored settings: its size and full-screen mode, and the
// account name the top menu shows ("Ann (Offline Mode)" when the stored login
// is not active). Read at the end of the start, saved when the window closes.
// GUI thread.
#pragma once

#include <QString>

class QMainWindow;

namespace vemo::kairon::pilot_deck {

class IConfigManager;

struct WindowSettings {
    int width = 1024;
    int height = 768;
    bool fullScreen = false;
    QString userName;
};

// Defaults where config is null or a key is missing.
WindowSettings readWindowSettings(IConfigManager* config);
// "window.height", "window.width" (never below 768 × 1024), "window.full_screen_mode".
void saveWindowSettings(IConfigManager& config, const QMainWindow& window);

} // namespace vemo::kairon::pilot_deck
