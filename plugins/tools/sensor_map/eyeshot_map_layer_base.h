// What the six sensor-map layers share: one grid-map object per view over the
// eyeshot grid store, coloured by the layer's own cell colour, placed at the
// grid's pose and redrawn only in frames that merged a new grid. Hidden layers
// keep their objects current, so showing one shows the latest grid at once.
// GUI thread.
#pragma once

#include "host_api/layers/layer_base.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace vemo::kairon::pilot_deck {

class SensorMapPlugin;

// One source kind of the eyeshot map's cells.
struct EyeshotKind {
    const char* id;
    // English; translated each time the layer is asked.
    const char* name;
    uint8_t bit;
    uint32_t argb;
};

class EyeshotMapLayerBase : public LayerBase, public boost::enable_shared_from_this<EyeshotMapLayerBase> {
public:
    static constexpr float height = 0.051f;

    ~EyeshotMapLayerBase() override;

    std::string name() const override;
    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    void update(IRobotData* data, FrontEnd* frontEnd) override;
    // The kind's colour for a cell carrying its bit, else transparent.
    virtual uint32_t cellColor(int8_t cell) const;

protected:
    EyeshotMapLayerBase(boost::shared_ptr<SensorMapPlugin> plugin, const EyeshotKind& kind);

private:
    const boost::shared_ptr<SensorMapPlugin> plugin_;
    const EyeshotKind kind_;
};

} // namespace vemo::kairon::pilot_deck
