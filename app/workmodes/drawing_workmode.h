// The common ground of the drawing workmodes: the preview's kind and colour,
// the completion callback for the drawn shape, and the start point, armed
// only by a left press whose point lies on the map. Unarmed, drags and
// releases fall through, so no stale start point is drawn from. Over one of
// the configuration interfaces and the shape its callback takes:
//   class CreateLineWorkmode : public DrawingWorkmode<ICreateLineWorkmode, core::Line> { ... };
// GUI thread.
#pragma once

#include "workmodes/owned_workmode.h"
#include "host_api/workspace/map_point.h"

#include <boost/function.hpp>

namespace vemo::kairon::pilot_deck {

template <class Interface, class Shape>
class DrawingWorkmode : public OwnedWorkmode<Interface> {
public:
    using Callback = boost::function<void(const Shape&)>;

    void setKind(int32_t kind) override { kind_ = kind; }
    void setColor(uint32_t argb) override { colour_ = argb; }
    void setCompletionCallback(Callback callback) override { callback_ = std::move(callback); }

    // Left only; arms on a point of the map and takes the press then.
    bool onMousePress(const WorkmodeMouseEvent& event) override
    {
        if (event.button != WorkmodeMouseButton::Left) return false;
        const auto workspace = this->workspace();
        armed_ = workspace && workspace->screenToMap(QPoint(event.x, event.y), start_);
        return armed_;
    }

protected:
    DrawingWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, std::string owner, int32_t kind,
                    uint32_t colour)
        : OwnedWorkmode<Interface>(workspace, std::move(owner)), kind_(kind), colour_(colour)
    {
    }

    // A left event of an armed drawing.
    bool armedFor(const WorkmodeMouseEvent& event) const
    {
        return event.button == WorkmodeMouseButton::Left && armed_;
    }
    // At the release: disarms; the release's point counts only on the map.
    bool endDrawing(const WorkmodeMouseEvent& event)
    {
        armed_ = false;
        return event.mapValid;
    }
    // The shape to the callback, when one is set. A copy runs: the callback may
    // replace itself or take this workmode off the stack.
    void report(const Shape& shape) const
    {
        const Callback callback = callback_;
        if (callback) callback(shape);
    }
    bool hasCallback() const { return !callback_.empty(); }
    const MapPoint& start() const { return start_; }
    int32_t kind() const { return kind_; }
    uint32_t colour() const { return colour_; }

private:
    bool armed_ = false;
    MapPoint start_;
    int32_t kind_;
    uint32_t colour_;
    Callback callback_;
};

} // namespace vemo::kairon::pilot_deck
