// The POI dialog as the plug-in's flows see it, without its form: the test
// edits the working entry when the scripted prompt runner runs it. GUI thread.
#pragma once

#include "poi/plugin/i_poi_info_dialog.h"

#include "core/pose_entry.h"

#include <QDialog>
#include <QRectF>

namespace vemo::kairon::pilot_deck::test {

class ScriptedPoiDialog : public QDialog, public IPoiInfoDialog {
public:
    QDialog& dialog() override { return *this; }
    void setPositionRange(const QRectF& range) override { this->range = range; }
    void setEntry(bool isNewPoi, const core::PoseEntry& entry) override
    {
        isNew = isNewPoi;
        initial = working = entry;
    }
    bool isNewPoi() const override { return isNew; }
    core::PoseEntry initialEntry() const override { return initial; }
    core::PoseEntry entry() const override { return working; }

    QRectF range;
    bool isNew = false;
    core::PoseEntry initial;
    core::PoseEntry working;
};

} // namespace vemo::kairon::pilot_deck::test
