// What a plug-in registers with the map-editor view to draw its own artifacts on
// the 2D map editor's canvas. The editors are plug-in objects that the host tells
// apart by run-time type tests, so every editor interface keeps one identity
// across libraries (out-of-line destructor). Plug-ins
// implement it by slot position: the order is binding. GUI thread.
#pragma once

class QPainter;

namespace vemo::kairon::pilot_deck {

class IRobotData;

class ILayerEditor {
public:
    virtual ~ILayerEditor();

    // Rebuilds what the editor draws from the data the canvas shows.
    virtual void update(IRobotData* data) = 0;
    // In view units; the canvas's transform is already set.
    virtual void paint(QPainter* painter) = 0;
};

} // namespace vemo::kairon::pilot_deck
