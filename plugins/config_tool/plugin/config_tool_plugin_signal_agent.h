// Deletes the configuration editor after its close event has been handled:
// the form emits the signal from closeEvent, and the queued slot releases it
// once control is back in the event loop. GUI thread.
#pragma once

#include <QObject>

namespace vemo::kairon::pilot_deck {

class ConfigToolPlugin;

class ConfigToolPluginSignalAgent : public QObject {
    Q_OBJECT

public:
    ConfigToolPluginSignalAgent(ConfigToolPlugin* plugin, QObject* parent);

signals:
    void signalAfterConfigToolFormClose();

public slots:
    void afterConfigToolFormClose();

private:
    ConfigToolPlugin* const plugin_;
};

} // namespace vemo::kairon::pilot_deck
