// The measuring tool's QObject, kept by its plug-in object; it carries no
// signals of its own. GUI thread.
#pragma once

#include <QObject>

namespace vemo::kairon::pilot_deck {

class MeasurePlugin;

class MeasurePluginSignalAgent : public QObject {
    Q_OBJECT

public:
    explicit MeasurePluginSignalAgent(MeasurePlugin* plugin) : plugin_(plugin) {}

    MeasurePlugin* plugin() const { return plugin_; }

private:
    MeasurePlugin* const plugin_;
};

} // namespace vemo::kairon::pilot_deck
