// The frame grabber's windows in a program run, reached as an operator
// reaches them with the fake lidar (a C1, which takes an address of its own,
// serving TCP on 127.0.0.1): from the Lidars panel's menu the manual
// connection dialog, each of its tabs in turn, which connects the lidar on
// the "Tcp Server" tab, and the discovery dialog; from the lidar's row its
// device report, its address dialog and its scan view, taken out of its
// workspace tab into a window of its own; and Qt's own question box (the
// row's Reset) and save chooser (the scan view's Dump Data) as the program's
// Qt prompt runner shows them. GUI thread.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace vemo::kairon::pilot_deck::test {

class ScriptedPromptRunner;

// Called with each window while it is shown, and the name it goes by
// ("ManualConnectLidarDlg: Tcp Server").
using WindowLook = std::function<void(QWidget&, const QString&)>;

// The Lidars panel opened and the lidar connected on the manual connection
// dialog's "Tcp Server" tab, in the chosen language; the lidar's row, chosen,
// once it reads connected, or null.
QWidget* connectLidarByHand(QWidget& mainWindow, ScriptedPromptRunner& prompts, int lidarPort);

// The names of the windows looked at, in order.
std::vector<std::string> openLidarWindows(QWidget& mainWindow, ScriptedPromptRunner& prompts, int lidarPort,
                                          const WindowLook& look);

} // namespace vemo::kairon::pilot_deck::test
