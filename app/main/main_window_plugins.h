// The plug-ins as the main window starts and stops them: the context's plug-in
// host is pointed at the user's, the shipped and the internal plug-in folders,
// loads and starts what it finds, and stops the running ones at shutdown; a
// plug-in that fails either way is named in a warning box over the window.
// GUI thread.
#pragma once

#include <QString>

class QWidget;

namespace vemo::kairon::pilot_deck {

class MainWindowPlugins {
public:
    // parent: the window the warnings stand over.
    explicit MainWindowPlugins(QWidget& parent);

    // False when the context has no plug-in host. Runs once; a later call
    // answers true and does nothing. Starts every service afterwards.
    bool start(const QString& dataFolder, const QString& programFolder, int apiVersion);
    void stop();

private:
    QWidget& parent_;
    bool started_ = false;
};

} // namespace vemo::kairon::pilot_deck
