// SIGINT and SIGTERM (Ctrl-C in the starting terminal): before the main window
// exists they end the process with code 1; once it is watched they close it
// as its close button does (after closing an open menu or modal dialog), so
// settings are saved and the shutdown runs, and any later signal is ignored. The handler only writes to a pipe that a socket
// notifier reads on the GUI thread. One instance per process.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

namespace vemo::kairon::pilot_deck {

class ShutdownSignals : public QObject {
    Q_OBJECT

public:
    ShutdownSignals();
    ~ShutdownSignals() override;

    void watch(QWidget* window);

private:
    void onSignal();
    void closeOnceNoLoopIsNested(int pollsLeft);

    QSocketNotifier* notifier_ = nullptr;
    QPointer<QWidget> window_;
    bool closing_ = false;
};

} // namespace vemo::kairon::pilot_deck
