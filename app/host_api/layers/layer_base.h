// What every host layer shares: id, display name, visibility and the layer
// objects it holds for all views together, told apart by their front end.
// Host layers add attachRobot and update. GUI thread.
#pragma once

#include "host_api/layers/i_layer.h"
#include "host_api/layers/i_layer_object.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class LayerBase : public ILayer {
public:
    using LayerObjectPtr = boost::shared_ptr<ILayerObject>;

    LayerBase(std::string id, std::string name, bool visible);
    ~LayerBase() override;

    std::string id() const override { return id_; }
    std::string name() const override { return name_; }
    bool isVisible() const override { return visible_; }
    // Reaches the objects of every view; objects added later keep their own state.
    void setVisible(bool visible) override;
    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    void update(IRobotData* data, FrontEnd* frontEnd) override;
    // In held order.
    std::vector<Object3DPtr> objects(FrontEnd* frontEnd) override;
    void removeRobotObjects(FrontEnd* frontEnd) override;
    void clearObjects() override;

protected:
    void holdObject(LayerObjectPtr object) { heldObjects_.push_back(std::move(object)); }
    const std::vector<LayerObjectPtr>& heldObjects() const { return heldObjects_; }

private:
    const std::string id_;
    const std::string name_;
    bool visible_;
    std::vector<LayerObjectPtr> heldObjects_;
};

} // namespace vemo::kairon::pilot_deck
