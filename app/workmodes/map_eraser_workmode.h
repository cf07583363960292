// Paints one cell value into the robot's explore map with the mouse: a left
// drag shows the stroke over the view as a thick polyline in the map's grey
// for that value, and the release sets every cell within the brush radius of
// the stroke, first in the local map and then on the robot (a partial bitmap
// update of the explorer map). The radius is the workspace's eraser size.
// Stroke points off the map are skipped; without a robot controller the
// release changes nothing, so the local map never parts from the robot's.
// GUI thread.
#pragma once

#include "workmodes/i_map_eraser_workmode.h"
#include "workmodes/owned_workmode.h"
#include "workmodes/screen_stroke.h"

namespace vemo::kairon::pilot_deck {

class MapEraserWorkmode : public OwnedWorkmode<IMapEraserWorkmode> {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_maperaser";
    static constexpr int8_t black = -128;
    static constexpr int8_t grey = 0;
    static constexpr int8_t white = 127;

    explicit MapEraserWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Map Eraser"; }
    void activate() override;
    void deactivate() override;
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    void setValue(int8_t value) { value_ = value; }
    void setSize(float metres) override { size_ = metres; }
    int8_t value() const { return value_; }
    float size() const { return size_; }

    // Opaque grey of the value's display grey level.
    static uint32_t strokeColour(int8_t value);
    // The command of each of the three values; null for any other.
    static const char* commandOf(int8_t value);

private:
    void paint(IWorkmodeWorkspace& workspace);

    ScreenStroke stroke_;
    // The stroke in metres, kept between releases so a release allocates nothing.
    std::vector<core::Vector2f> metres_;
    int8_t value_ = 0;
    float size_;
};

} // namespace vemo::kairon::pilot_deck
