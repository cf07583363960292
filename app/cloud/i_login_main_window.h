// What the login dialog needs of the main window for the hand-over at start-up:
// its ready flag, the plug-in start-up, the window settings and the window
// itself to disable and enable. The main window implements it. GUI thread.
#pragma once

class QWidget;

namespace vemo::kairon::pilot_deck {

class ILoginMainWindow {
public:
    virtual ~ILoginMainWindow();

    // Set last by the main window's constructor.
    virtual bool isReady() const = 0;
    virtual void startPlugins() = 0;
    // Shows the window first.
    virtual void applyWindowSettings() = 0;
    virtual QWidget* window() = 0;
};

} // namespace vemo::kairon::pilot_deck
