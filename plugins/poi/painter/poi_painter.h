// The map editor's point-of-interest editor, registered under key 8: draws the
// editor data's POIs as red dots with a 0.5 m heading line and their display
// names, and runs the "POI Info" dialog to create a POI, a queue POI or edit
// one. An edit keeps the id read-only, so the host always finds the entry it
// replaces; a new POI may not take an id already among the editor's POIs.
// GUI thread.
#pragma once

#include "host_api/workspace/i_poi_layer_editor.h"

#include <boost/shared_ptr.hpp>

#include <QBrush>
#include <QPen>
#include <QPointF>

#include <map>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IMapEditorView;
class NrvnPoiInfoDlg;
class PoiPlugin;

class PoiPainter : public IPoiLayerEditor {
public:
    static boost::shared_ptr<PoiPainter> create(boost::shared_ptr<IMapEditorView> view,
                                                boost::shared_ptr<PoiPlugin> plugin);

    // Without data the cached POIs stay, but no dots are drawn until the next update with data.
    void update(IRobotData* data) override;
    void paint(QPainter* painter) override;
    bool createPoi(const core::Pose& pose, core::PoseEntry* entry) override;
    // As createPoi with "type" forced to "QUEUE"; "attached_id" of the record stays.
    bool createQueuePoi(const core::Pose& pose, core::PoseEntry* entry) override;
    bool editPoi(core::PoseEntry* entry) override;

private:
    PoiPainter(boost::shared_ptr<IMapEditorView> view, boost::shared_ptr<PoiPlugin> plugin);
    void prepareNew(const core::Pose& pose, core::PoseEntry* entry) const;
    // The prepared *entry is shown; on OK it becomes what the dialog holds.
    bool runDialog(core::PoseEntry* entry, bool isNewPoi);

    const boost::shared_ptr<IMapEditorView> view_;
    const boost::shared_ptr<PoiPlugin> plugin_;
    std::map<std::string, core::PoseEntry> pois_;
    std::vector<QPointF> points_;
    QPen dotPen_;
    QBrush dotBrush_;
};

} // namespace vemo::kairon::pilot_deck
