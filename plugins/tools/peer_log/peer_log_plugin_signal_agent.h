// The peer-log plug-in's QObject: the viewer's close is turned into a queued
// deletion (after the close event has returned), and the robot's
// disconnection closes the viewer's auto-save file. GUI thread.
#pragma once

#include <QObject>

namespace vemo::kairon::pilot_deck::log_view {

class PeerLogPlugin;

class PeerLogPluginSignalAgent : public QObject {
    Q_OBJECT

public:
    explicit PeerLogPluginSignalAgent(PeerLogPlugin* plugin);

signals:
    void signalAfterPeerLogFormClose();
    void signalNeedCloseAutoSaveFile();

public slots:
    void afterPeerLogFormClose();

private:
    PeerLogPlugin* const plugin_;
};

} // namespace vemo::kairon::pilot_deck::log_view
