/*
 * Hands out layer objects that write what they are told into a Made note and pass the call on to
 * the object of an optional maker. Lines, areas, points, robots and arrows are wrapped this way;
 * the other 3D kinds come straight from the maker, or are null without one. The manager's list and
 * the wrapper share each note, so a test can read it through madeFor or madeOf while the wrapper
 * goes on changing it. Layers are kept apart from this, in a plain list in the order they were
 * added.
 */
#include "recording_layer_manager.h"

#include "host_api/controller/grid_map/map_manager.h"
#include "host_api/layers/layer2d_font.h"
#include "host_api/layers/layer2d_image.h"
#include "host_api/layers/robot_diameter.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <utility>

namespace vemo::kairon::pilot_deck::test {

namespace {

using Made = RecordingLayerManager::Made;

// The maker's object, or none without a maker.
template <class Make>
auto fromMaker(const boost::shared_ptr<ILayerManager>& maker, Make make) -> decltype(make(*maker))
{
    // The return type is that of the maker's call, so nullptr becomes an empty pointer of the
    // right interface and make never runs on a missing maker.
    if (!maker) return nullptr;
    return make(*maker);
}

// A 3D object pointer that only names a note: it shares the note's life and is never dereferenced.
ILayerObject::Object3DPtr keyOf(const std::shared_ptr<Made>& made)
{
    // The aliasing constructor owns a heap copy of the std pointer, which keeps the note alive,
    // while get() gives the note's own address. That address is what madeOf compares; the cast
    // makes no Object3DBase of it.
    return ILayerObject::Object3DPtr(boost::make_shared<std::shared_ptr<Made>>(made),
                                     reinterpret_cast<robot_platforms::kairon::gui::obj::Object3DBase*>(made.get()));
}

// Forwards every slot to the maker's object, if any, and notes the set calls.
template <class Interface>
class NotingObject : public Interface {
public:
    // real may be null: the wrapper then only takes notes. made must not be, since the setters
    // write to it unchecked.
    NotingObject(boost::shared_ptr<Interface> real, std::shared_ptr<Made> made)
        : made_(std::move(made)), real_(std::move(real))
    {
    }
    void setVisible(bool visible) override
    {
        // Noted outside forward, so the note is right with no real object behind it too.
        made_->visible = visible;
        forward([&](Interface& real) { real.setVisible(visible); });
    }
    // With a real object this is that object's own pointer, which madeOf does not match to a note;
    // only the keyOf pointer leads back to one.
    ILayerObject::Object3DPtr object3D() const override { return real_ ? real_->object3D() : keyOf(made_); }
    ILayerObject::FrontEnd* frontEnd() const override { return made_->frontEnd; }
    void setPosition(const core::Location& location) override
    {
        // Passed on without a note: made_->pose holds what setPose gave last, whatever position or
        // rotation came after it.
        forward([&](Interface& real) { real.setPosition(location); });
    }
    void setRotation(const core::Rotation& rotation) override
    {
        forward([&](Interface& real) { real.setRotation(rotation); });
    }
    void setPose(const core::Pose& pose) override
    {
        made_->pose = pose;
        forward([&](Interface& real) { real.setPose(pose); });
    }
    void setScale(const irr::core::vector3df& scale) override { forward([&](Interface& real) { real.setScale(scale); }); }

protected:
    template <class Call>
    void forward(Call call)
    {
        // The one null check for the real object, so the setters need none of their own.
        if (real_) call(*real_);
    }

    // The pointer is fixed for the wrapper's life, but the note behind it changes with the calls.
    const std::shared_ptr<Made> made_;

private:
    // Private, so that derived wrappers can reach the real object only through forward and its
    // null check.
    const boost::shared_ptr<Interface> real_;
};

// Notes the colour last set, for the kinds that take one.
template <class Interface>
class NotingColoured : public NotingObject<Interface> {
public:
    using NotingObject<Interface>::NotingObject;
    void setColor(const uint32_t& argb) override
    {
        // The base depends on the template parameter, so its members are found only through
        // this->.
        this->made_->argb = argb;
        this->forward([&](Interface& real) { real.setColor(argb); });
    }
};

class NotingAreas : public NotingObject<IRectangleAreaMapLayerObject> {
public:
    using NotingObject::NotingObject;
    // Leaves the note alone: its areas and setCalls stay as the last setAreas left them.
    void clear() override { forward([](IRectangleAreaMapLayerObject& real) { real.clear(); }); }
    void setAreas(const std::vector<features::artifact_provider::RectangleArea>& areas) override
    {
        // Counts calls, not areas: two calls with three areas each add 2, and the note keeps only
        // the second three.
        ++made_->setCalls;
        made_->areas = areas;
        forward([&](IRectangleAreaMapLayerObject& real) { real.setAreas(areas); });
    }
};

class NotingLine : public NotingColoured<ILineLayerObject> {
public:
    using NotingColoured::NotingColoured;
    void setLineSize(const float& width, const float& height) override
    {
        // Not noted, so the note's width and height stay those given to createLine3DObject.
        forward([&](ILineLayerObject& real) { real.setLineSize(width, height); });
    }
    void setLines(const std::vector<core::Line>& lines) override
    {
        ++made_->setCalls;
        // Replaces the noted lines rather than adding to them; an empty list empties the note and
        // still counts as a call.
        made_->lines = lines;
        forward([&](ILineLayerObject& real) { real.setLines(lines); });
    }
};

// Keeps its text and position, which the interface reads back, beside the maker's arrows.
class NotingArrows : public NotingColoured<IArrowLayerObject> {
public:
    using NotingColoured::NotingColoured;
    void setText(std::string text) override
    {
        // Copied before forward, because the lambda moves text away when there is a real object.
        text_ = text;
        forward([&](IArrowLayerObject& real) { real.setText(std::move(text)); });
    }
    std::string text() override { return text_; }
    void setPosition(const core::Location& location) override
    {
        position_ = location;
        // Named through the base to reach the forwarding version; an unqualified call would come
        // back here without end.
        NotingObject::setPosition(location);
    }
    core::Location position() override { return position_; }
    // The visibility set last goes to the arrows this builds, as the host's does.
    void setArrows(const std::vector<core::Pose>& poses) override
    {
        ++made_->setCalls;
        // One entry for each pose, fixed at this moment: three poses set while hidden give three
        // false entries, and a later setVisible(true) changes made_->visible but not these. The
        // poses themselves are not noted.
        made_->arrowsShown.assign(poses.size(), made_->visible);
        forward([&](IArrowLayerObject& real) { real.setArrows(poses); });
    }

private:
    std::string text_;
    core::Location position_;
};

class NotingPoints : public NotingColoured<IPointLayerObject> {
public:
    using NotingColoured::NotingColoured;
    void setDotSize(const float& radius, const float& height) override
    {
        // Only passed on; the note keeps the radius and height of createPoint3DObject.
        forward([&](IPointLayerObject& real) { real.setDotSize(radius, height); });
    }
    void setPoints(const std::vector<MapPoint>& points) override
    {
        ++made_->setCalls;
        // Shares the noted list with setLocations, so whichever of the two was called last decides
        // what it holds.
        made_->points = points;
        forward([&](IPointLayerObject& real) { real.setPoints(points); });
    }
    void setLocations(const std::vector<core::Location>& locations) override
    {
        ++made_->setCalls;
        made_->points.clear();
        // Only x and y are kept, narrowed to float, so a location at 1.5, 2 is noted as the point
        // 1.5, 2; the real object still gets the full locations.
        for (const auto& location : locations) made_->points.push_back({float(location.x), float(location.y)});
        forward([&](IPointLayerObject& real) { real.setLocations(locations); });
    }
};

class NotingRobot : public NotingObject<IRobotLayerObject> {
public:
    NotingRobot(boost::shared_ptr<IRobotLayerObject> real, std::shared_ptr<Made> made)
        : NotingObject(std::move(real), std::move(made))
    {
        // Goes through made_, as the parameter has already been moved from. The default stands in
        // the note until the first setDiameter.
        made_->diameter = defaultRobotDiameter;
    }
    void setDiameter(float metres) override
    {
        // The note takes the result of drawnRobotDiameter, while the real object gets the metres
        // as they were given.
        made_->diameter = drawnRobotDiameter(metres);
        forward([&](IRobotLayerObject& real) { real.setDiameter(metres); });
    }
    void setFootprint(const boost::optional<RectSize>& footprint) override
    {
        // The footprint, like the front areas, leaves no trace in the note.
        forward([&](IRobotLayerObject& real) { real.setFootprint(footprint); });
    }
    void setFrontAreas(const boost::optional<std::vector<RectSize>>& areas) override
    {
        forward([&](IRobotLayerObject& real) { real.setFrontAreas(areas); });
    }
    void setDiscColor(uint32_t argb) override
    {
        // Not noted: argb in a robot's note is the body colour alone, so a disc colour set later
        // does not overwrite it.
        forward([&](IRobotLayerObject& real) { real.setDiscColor(argb); });
    }
    void setBodyColor(uint32_t argb) override
    {
        made_->argb = argb;
        forward([&](IRobotLayerObject& real) { real.setBodyColor(argb); });
    }
};

} // namespace

RecordingLayerManager::RecordingLayerManager(boost::shared_ptr<ILayerManager> maker) : maker_(std::move(maker))
{
    addProvide(typeid(ILayerManager));
}

// A null maker is accepted; see fromMaker for what the create calls then get.
boost::shared_ptr<RecordingLayerManager> RecordingLayerManager::create(boost::shared_ptr<ILayerManager> maker)
{
    return boost::shared_ptr<RecordingLayerManager>(new RecordingLayerManager(std::move(maker)));
}

// Gives the notes in the order their objects were created. The pointers are shared, so a note
// fetched once keeps showing later calls.
std::vector<std::shared_ptr<Made>> RecordingLayerManager::madeFor(FrontEnd* frontEnd) const
{
    std::vector<std::shared_ptr<Made>> out;
    for (const auto& made : made_) {
        if (made->frontEnd == frontEnd) out.push_back(made);
    }
    return out;
}

std::shared_ptr<Made> RecordingLayerManager::madeOf(const ILayerObject::Object3DPtr& object) const
{
    // The two pointer types are unrelated, so only the addresses are compared. A null object
    // matches nothing, as note never stores a null.
    const auto found = std::find_if(made_.begin(), made_.end(), [&object](const std::shared_ptr<Made>& made) {
        return static_cast<const void*>(made.get()) == static_cast<const void*>(object.get());
    });
    return found == made_.end() ? nullptr : *found;
}

void RecordingLayerManager::clearCounts()
{
    // Only the counts start again; the noted lines, points, areas, colours and poses stay.
    for (const auto& made : made_) made->setCalls = 0;
}

void RecordingLayerManager::addLayer(LayerPtr layer)
{
    // The first layer with an id wins and a second one is dropped silently. The layer must not be
    // null, since its id is read at once.
    if (!layerById(layer->id())) layers_.push_back(std::move(layer));
}

void RecordingLayerManager::removeLayerById(std::string id)
{
    const auto found =
        std::find_if(layers_.begin(), layers_.end(), [&id](const LayerPtr& layer) { return layer->id() == id; });
    // Erases one layer at most, which is enough because addLayer lets no id in twice; an unknown
    // id changes nothing.
    if (found != layers_.end()) layers_.erase(found);
}

void RecordingLayerManager::removeLayer(LayerPtr layer)
{
    // Matches the very same object, not its id, so another layer with an equal id is left in
    // place.
    layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end());
}

ILayerManager::LayerPtr RecordingLayerManager::layerByName(std::string name)
{
    // Names, unlike ids, may repeat; the layer added first is the one found.
    const auto found = std::find_if(layers_.begin(), layers_.end(),
                                    [&name](const LayerPtr& layer) { return layer->name() == name; });
    return found == layers_.end() ? nullptr : *found;
}

ILayerManager::LayerPtr RecordingLayerManager::layerById(const std::string& id)
{
    const auto found =
        std::find_if(layers_.begin(), layers_.end(), [&id](const LayerPtr& layer) { return layer->id() == id; });
    return found == layers_.end() ? nullptr : *found;
}

boost::shared_ptr<IMapManager> RecordingLayerManager::createMapManager()
{
    // A real map manager, new for each call, whether or not there is a maker.
    return boost::make_shared<robot_platforms::kairon::data::MapManager>();
}

std::shared_ptr<Made> RecordingLayerManager::note(const char* kind, FrontEnd* frontEnd)
{
    auto made = std::make_shared<Made>();
    made->kind = kind;
    made->frontEnd = frontEnd;
    // The list keeps its own share, so the note can still be read after the wrapper is gone.
    made_.push_back(made);
    return made;
}

boost::shared_ptr<ILineLayerObject> RecordingLayerManager::createLine3DObject(FrontEnd* frontEnd, uint32_t argb,
                                                                           float width, float height)
{
    // The note exists before the maker is asked, and keeps the starting colour and size because
    // the wrapper's constructor does not write them.
    const auto made = note("line", frontEnd);
    made->argb = argb;
    made->width = width;
    made->height = height;
    return boost::make_shared<NotingLine>(
        fromMaker(maker_, [&](ILayerManager& maker) { return maker.createLine3DObject(frontEnd, argb, width, height); }),
        made);
}

boost::shared_ptr<IRectangleAreaMapLayerObject> RecordingLayerManager::createRectangleAreaMapObject(
    FrontEnd* frontEnd, const RectangleAreaStyle& style)
{
    const auto made = note("areas", frontEnd);
    made->style = style;
    return boost::make_shared<NotingAreas>(
        fromMaker(maker_, [&](ILayerManager& maker) { return maker.createRectangleAreaMapObject(frontEnd, style); }),
        made);
}

boost::shared_ptr<IPointLayerObject> RecordingLayerManager::createPoint3DObject(FrontEnd* frontEnd, uint32_t argb,
                                                                             float radius, float height)
{
    const auto made = note("points", frontEnd);
    made->argb = argb;
    // A point's radius goes into the note's width field: a radius of 0.05 with height 0.1 reads
    // back as width 0.05 and height 0.1.
    made->width = radius;
    made->height = height;
    return boost::make_shared<NotingPoints>(fromMaker(maker_,
                                                      [&](ILayerManager& maker) {
                                                          return maker.createPoint3DObject(frontEnd, argb, radius,
                                                                                           height);
                                                      }),
                                            made);
}

boost::shared_ptr<ILineLayerObject> RecordingLayerManager::createStyleLineObject(FrontEnd* frontEnd, uint32_t argb,
                                                                              float width, float height)
{
    // Returned unwrapped and without a note, so madeFor does not list styled lines and a caller
    // without a maker must expect null.
    return fromMaker(maker_, [&](ILayerManager& maker) {
        return maker.createStyleLineObject(frontEnd, argb, width, height);
    });
}

boost::shared_ptr<ILaserAreaLayerObject> RecordingLayerManager::createLaserAreaObject(FrontEnd* frontEnd,
                                                                                   uint32_t argb)
{
    return fromMaker(maker_, [&](ILayerManager& maker) { return maker.createLaserAreaObject(frontEnd, argb); });
}

boost::shared_ptr<IMapLayerObject> RecordingLayerManager::createMapLayerObject(FrontEnd* frontEnd,
                                                                            const MapDisplayOptions& options,
                                                                            float height)
{
    return fromMaker(maker_,
                     [&](ILayerManager& maker) { return maker.createMapLayerObject(frontEnd, options, height); });
}

boost::shared_ptr<ISparseGridMapLayerObject> RecordingLayerManager::createSparseGridMapObject(
    FrontEnd* frontEnd, const SparseGridStyle& style, float height)
{
    return fromMaker(maker_,
                     [&](ILayerManager& maker) { return maker.createSparseGridMapObject(frontEnd, style, height); });
}

boost::shared_ptr<ITraceLayerObject> RecordingLayerManager::createTrace3DObject(FrontEnd* frontEnd, uint32_t argb,
                                                                             float width, float height)
{
    return fromMaker(maker_, [&](ILayerManager& maker) {
        return maker.createTrace3DObject(frontEnd, argb, width, height);
    });
}

boost::shared_ptr<ICustomizedModelLayerObject> RecordingLayerManager::createCustomizedModelObject(
    FrontEnd* frontEnd, const std::string& modelPath)
{
    return fromMaker(maker_,
                     [&](ILayerManager& maker) { return maker.createCustomizedModelObject(frontEnd, modelPath); });
}

boost::shared_ptr<IHomeDocksLayerObject> RecordingLayerManager::createHomeDocksObject(FrontEnd* frontEnd)
{
    return fromMaker(maker_, [&](ILayerManager& maker) { return maker.createHomeDocksObject(frontEnd); });
}

boost::shared_ptr<IRobotLayerObject> RecordingLayerManager::createRobotLayerObject(FrontEnd* frontEnd)
{
    // The two arguments may be evaluated in either order, which does no harm as neither uses the
    // other's result; the wrapper's constructor then notes the default diameter.
    return boost::make_shared<NotingRobot>(
        fromMaker(maker_, [&](ILayerManager& maker) { return maker.createRobotLayerObject(frontEnd); }),
        note("robot", frontEnd));
}

boost::shared_ptr<IMarkerLayerObject> RecordingLayerManager::createMarkerMapObject(FrontEnd* frontEnd, uint32_t argb,
                                                                                int shape, float size)
{
    return fromMaker(maker_, [&](ILayerManager& maker) {
        return maker.createMarkerMapObject(frontEnd, argb, shape, size);
    });
}

boost::shared_ptr<IArrowLayerObject> RecordingLayerManager::createArrowObject(FrontEnd* frontEnd)
{
    // Starts with no text and a default position in the wrapper, whatever the maker's arrows hold,
    // as text and position are read from the wrapper.
    return boost::make_shared<NotingArrows>(
        fromMaker(maker_, [&](ILayerManager& maker) { return maker.createArrowObject(frontEnd); }),
        note("arrows", frontEnd));
}

boost::shared_ptr<ILayer2dImage> RecordingLayerManager::createLayer2dImage(const std::wstring& path)
{
    // Built here rather than by the maker, so images and fonts are there for overlay tests that
    // have no maker.
    return boost::make_shared<Layer2dImage>(path);
}

boost::shared_ptr<ILayer2dFont> RecordingLayerManager::createLayer2dFont(const std::wstring& family, double pointSize)
{
    return boost::make_shared<Layer2dFont>(family, pointSize);
}

} // namespace vemo::kairon::pilot_deck::test
