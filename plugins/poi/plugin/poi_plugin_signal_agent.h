// The POI plug-in's Qt endpoint: create and edit requests arrive as signals
// and run the plug-in's dialog flows at once (both ends live on the GUI
// thread); sigUpdatePois announces every change of the POI set or the
// selection. No slot lets an exception out. GUI thread.
#pragma once

#include "core/metadata.h"
#include "core/pose.h"

#include <QObject>
#include <QString>

namespace vemo::kairon::pilot_deck {

class PoiPlugin;

class PoiPluginSignalAgent : public QObject {
    Q_OBJECT

public:
    explicit PoiPluginSignalAgent(PoiPlugin* plugin);

signals:
    void sigReqCreateNewPoi(const vemo::core::Pose& pose, const vemo::core::Metadata& metadata);
    void sigReqEditPoi(QString id);
    void sigUpdatePois();

public slots:
    void onReqCreateNewPoi(const vemo::core::Pose& pose, const vemo::core::Metadata& metadata);
    void onReqEditPoi(QString id);
    // The POI manager's list is rebuilt here once the manager exists.
    void onUpdatePoisList();

private:
    PoiPlugin* const plugin_;
};

} // namespace vemo::kairon::pilot_deck
