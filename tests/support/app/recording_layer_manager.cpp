#include "recording_layer_manager.h"

#include <boost/make_shared.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck::test {

namespace {

using Made = RecordingLayerManager::Made;

// Forwards every slot to the real object and notes the set calls.
template <class Interface>
class NotingObject : public Interface {
public:
    NotingObject(boost::shared_ptr<Interface> real, std::shared_ptr<Made> made)
        : real_(std::move(real)), made_(std::move(made))
    {
    }
    void setVisible(bool visible) override { real_->setVisible(visible); }
    ILayerObject::Object3DPtr object3D() const override { return real_->object3D(); }
    ILayerObject::FrontEnd* frontEnd() const override { return real_->frontEnd(); }
    void setPosition(const core::Location& location) override { real_->setPosition(location); }
    void setRotation(const core::Rotation& rotation) override { real_->setRotation(rotation); }
    void setPose(const core::Pose& pose) override { real_->setPose(pose); }
    void setScale(const irr::core::vector3df& scale) override { real_->setScale(scale); }

protected:
    const boost::shared_ptr<Interface> real_;
    const std::shared_ptr<Made> made_;
};

class NotingAreas : public NotingObject<IRectangleAreaMapLayerObject> {
public:
    using NotingObject::NotingObject;
    void clear() override { real_->clear(); }
    void setAreas(const std::vector<features::artifact_provider::RectangleArea>& areas) override
    {
        ++made_->setCalls;
        made_->areas = areas;
        real_->setAreas(areas);
    }
};

class NotingLine : public NotingObject<ILineLayerObject> {
public:
    using NotingObject::NotingObject;
    void setColor(const uint32_t& argb) override
    {
        made_->argb = argb;
        real_->setColor(argb);
    }
    void setLineSize(const float& width, const float& height) override { real_->setLineSize(width, height); }
    void setLines(const std::vector<core::Line>& lines) override
    {
        ++made_->setCalls;
        made_->lines = lines;
        real_->setLines(lines);
    }
};

} // namespace

boost::shared_ptr<RecordingLayerManager> RecordingLayerManager::create()
{
    return boost::shared_ptr<RecordingLayerManager>(new RecordingLayerManager());
}

std::vector<std::shared_ptr<Made>> RecordingLayerManager::madeFor(FrontEnd* frontEnd) const
{
    std::vector<std::shared_ptr<Made>> out;
    for (const auto& made : made_) {
        if (made->frontEnd == frontEnd) out.push_back(made);
    }
    return out;
}

void RecordingLayerManager::clearCounts()
{
    for (const auto& made : made_) made->setCalls = 0;
}

boost::shared_ptr<ILineLayerObject> RecordingLayerManager::createLine3DObject(FrontEnd* frontEnd, uint32_t argb,
                                                                           float width, float height)
{
    auto made = std::make_shared<Made>();
    made->kind = "line";
    made->frontEnd = frontEnd;
    made->argb = argb;
    made->width = width;
    made->height = height;
    made_.push_back(made);
    return boost::make_shared<NotingLine>(LayerManagerService::createLine3DObject(frontEnd, argb, width, height),
                                          made);
}

boost::shared_ptr<IRectangleAreaMapLayerObject> RecordingLayerManager::createRectangleAreaMapObject(
    FrontEnd* frontEnd, const RectangleAreaStyle& style)
{
    auto made = std::make_shared<Made>();
    made->kind = "areas";
    made->frontEnd = frontEnd;
    made->style = style;
    made_.push_back(made);
    return boost::make_shared<NotingAreas>(LayerManagerService::createRectangleAreaMapObject(frontEnd, style), made);
}

} // namespace vemo::kairon::pilot_deck::test
