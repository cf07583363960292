// The POIs on the live map view: an icon per POI standing on its position with
// its display name beside it (the hovered one in the hover icon, the selected
// and the previewed ones on top in the preview icon), one heading arrow per
// POI in 3D, and the hit tests that find the POI under a pixel or inside a
// rubber band. Nothing is cached between frames, so drawing follows the
// selection and a dialog's preview at once. GUI thread.
#pragma once

#include "host_api/layers/layer2d_records.h"
#include "host_api/layers/layer_base.h"

#include "core/pose_entry.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <QPoint>
#include <QRect>

#include <set>
#include <string>

namespace vemo::kairon::pilot_deck {

class ILayer2dFont;
class ILayer2dImage;
class ILayerManager;
class IWorkspace;
class PoiPlugin;

class PoiLayer : public LayerBase, public boost::enable_shared_from_this<PoiLayer> {
public:
    static boost::shared_ptr<PoiLayer> create(const boost::shared_ptr<PoiPlugin>& plugin);
    ~PoiLayer() override;

    // Loads the font and icons and makes the view's arrow object.
    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    // Arrows of every attached view; announces a POI map the robot changed this frame.
    void update(IRobotData* data, FrontEnd* frontEnd) override;
    void paintOverlay(IRobotData* data, ILayer2dPainter* painter) override;

    // The POI drawn with the hover icon; "" for none.
    void setHighlightedPoiId(const std::string& id) { highlightedId_ = id; }
    const std::string& highlightedPoiId() const { return highlightedId_; }
    void setArrowVisible(bool visible) { arrowVisible_ = visible; }
    // The first POI, in id order, whose normal icon holds the pixel; hidden or not.
    bool poiAt(std::string* id, const QPoint& point) const;
    // Null only clears the highlight.
    void highlightPoiAt(const QPoint* point);
    // The POIs whose position lies in the widget rectangle.
    void poisInRect(std::set<std::string>* ids, const QRect& rect) const;

private:
    struct Icon {
        boost::shared_ptr<ILayer2dImage> image;
        Layer2dSize size;
    };

    explicit PoiLayer(const boost::shared_ptr<PoiPlugin>& plugin);
    Icon loadIcon(const char* file) const;
    // None when the POI's position is not visible.
    static boost::optional<Layer2dRect> iconRect(IWorkspace& space, const core::Pose& pose, const Layer2dSize& size);
    void paintPoi(IWorkspace& space, ILayer2dPainter& painter, const core::PoseEntry& poi, const Icon& icon) const;

    boost::shared_ptr<PoiPlugin> plugin_;
    boost::shared_ptr<ILayerManager> layerManager_;
    bool arrowVisible_ = true;
    std::string highlightedId_;
    boost::shared_ptr<ILayer2dFont> font_;
    Icon normal_;
    Icon preview_;
    Icon hover_;
};

} // namespace vemo::kairon::pilot_deck
