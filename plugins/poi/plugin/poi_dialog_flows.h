// The create and edit flows of the POI plug-in: one POI dialog at a time, run
// modally through the prompt runner beside the POI it shows; requests that
// arrive while it is open are dropped, not queued. The plug-in owns the flows
// and answers its dialog requests through them. GUI thread.
#pragma once

#include "poi/plugin/i_poi_info_dialog.h"
#include "poi/plugin/poi_plugin_calls.h"

#include "core/pose_entry.h"
#include "system/util/logger.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace vemo::kairon::pilot_deck {

class PoiRobotSync;

class PoiDialogFlows {
public:
    using OpenDialog = std::function<std::unique_ptr<IPoiInfoDialog>()>;

    // store: the synchronisation that stores what a dialog accepted; log: the
    // plug-in core's logger. Both outlive this object.
    PoiDialogFlows(PoiPluginCalls calls, PoiRobotSync& store, PoiSelection& selection,
                   const system::util::Logger& log);

    // Without an opener the flows open nothing.
    void setOpener(OpenDialog open) { open_ = std::move(open); }
    bool hasOpener() const { return static_cast<bool>(open_); }

    void createNewPoi(const core::Pose& pose, const core::Metadata& metadata);
    void editPoi(const QString& id);
    // The new POI's preview follows the dialog's position fields.
    void previewDialogEntry();
    // Moves dialog 32 pixels beside the map point, towards the view's centre.
    void placeDialogNearPoint(QWidget* dialog, double x, double y) const;

    IPoiInfoDialog* currentDialog() const { return currentDialog_.get(); }
    void closeDialog() { currentDialog_.reset(); }

private:
    // Fills, places and runs the dialog; true when it was accepted.
    bool runDialog(IPoiInfoDialog& dialog, const core::PoseEntry& entry, bool isNewPoi);

    const PoiPluginCalls calls_;
    PoiRobotSync& store_;
    PoiSelection& selection_;
    const system::util::Logger& log_;
    OpenDialog open_;
    std::unique_ptr<IPoiInfoDialog> currentDialog_;
};

} // namespace vemo::kairon::pilot_deck
