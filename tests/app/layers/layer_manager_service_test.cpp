/*
 * Drives the layer manager through its attach, update, collect, paint and detach passes and checks
 * which layers are called, in what order and with which arguments. The recording layers write
 * their calls into one shared journal, so the order across layers can be read from a single list.
 * Other tests cover lookups, removal between and during passes, the factories and the registration
 * as a service. The journal grows over a whole test unless it is cleared, so later expectations
 * include earlier calls.
 */
#include "layers/layer_manager_service.h"

#include "context/application_context.h"
#include "scene/objects/object3d_base.h"
#include "support/app/fake_robot_data.h"
#include "support/app/null_engine.h"
#include "support/app/recording_layer.h"
#include "support/app/stand_in_objects.h"

#include <boost/make_shared.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using FrontEnd = ILayer::FrontEnd;
using Object3DPtr = ILayer::Object3DPtr;

// View keys: the manager and the recording layers only compare them.
FrontEnd* viewKey(int n)
{
    // Static storage gives each n from 0 to 3 its own address, which stays the same for the whole
    // run, so viewKey(1) can be called repeatedly and still compare equal. The result must not be
    // dereferenced, because a char lies behind it and not a front end.
    static char keys[4];
    return reinterpret_cast<FrontEnd*>(&keys[n]);
}

class LayerManagerTest : public ::testing::Test {
protected:
    // Returns the new layer even when the manager ignores it for a listed id, so the caller can't
    // tell from the result whether it was added.
    boost::shared_ptr<RecordingLayer> add(const std::string& id, const std::string& name = "")
    {
        auto layer = boost::make_shared<RecordingLayer>(id, journal_, name);
        manager_->addLayer(layer);
        return layer;
    }
    std::vector<std::string> ids()
    {
        std::vector<std::string> result;
        for (const auto& layer : manager_->layers()) result.push_back(layer->id());
        return result;
    }
    const RecordingLayer::Journal& journal() const { return *journal_; }
    void forget() { journal_->clear(); }

    boost::shared_ptr<LayerManagerService> manager_ = LayerManagerService::create();
    std::shared_ptr<RecordingLayer::Journal> journal_ = std::make_shared<RecordingLayer::Journal>();
    FakeRobotData data_;
    FrontEnd* const view_ = viewKey(0);
};

TEST_F(LayerManagerTest, a_second_layer_with_a_listed_id_is_ignored_and_the_first_stays)
{
    auto first = add("a", "First");
    add("a", "Second");
    add("b");
    EXPECT_EQ(manager_->layerCount(), 2);
    EXPECT_THAT(ids(), ElementsAre("a", "b"));
    // Both layers carry the id "a", so only the pointer shows which of them stayed.
    EXPECT_EQ(manager_->layerById("a"), first);
    EXPECT_EQ(manager_->layerById("c"), nullptr);
}

TEST_F(LayerManagerTest, lookups_by_name_return_the_first_match_in_list_order)
{
    auto first = add("a", "Shared");
    add("b", "Shared");
    // Names, unlike ids, may repeat: both layers are listed and the earlier one wins. The next
    // lookup shows that upper and lower case must match.
    EXPECT_EQ(manager_->layerByName("Shared"), first);
    EXPECT_EQ(manager_->layerByName("shared"), nullptr);
}

TEST_F(LayerManagerTest, a_layer_added_after_the_attach_pass_is_attached_once_before_its_first_update)
{
    add("a");
    manager_->attachRobot(&data_, view_);
    add("b");
    manager_->updateLayers(&data_, view_);
    manager_->updateLayers(&data_, view_);
    // In the first frame b is attached right before its own update and not ahead of the whole
    // pass, so "a update" comes before "b attach". The second frame finds both attached and only
    // updates them.
    EXPECT_THAT(journal(), ElementsAre("a attach", "a update", "b attach", "b update", "a update", "b update"));
}

TEST_F(LayerManagerTest, detach_then_attach_attaches_every_layer_again)
{
    auto a = add("a");
    add("b");
    manager_->attachRobot(&data_, view_);
    manager_->detachRobot(view_);
    manager_->attachRobot(&data_, viewKey(1));
    manager_->updateLayers(&data_, viewKey(1));
    EXPECT_THAT(journal(), ElementsAre("a attach", "b attach", "a remove", "b remove", "a attach", "b attach",
                                       "a update", "b update"));
    // One entry for each call on a: attach and remove with the old view, then attach and update
    // with the new one. The robot data below has three entries, since a removal is given a view
    // but no data.
    EXPECT_THAT(a->frontEnds(), ElementsAre(view_, view_, viewKey(1), viewKey(1)));
    EXPECT_THAT(a->robotData(), ElementsAre(&data_, &data_, &data_));
}

TEST_F(LayerManagerTest, a_hidden_layer_is_attached_updated_and_painted_but_never_collected)
{
    add("a")->setVisible(false);
    add("b");
    manager_->attachRobot(&data_, view_);
    manager_->updateLayers(&data_, view_);
    manager_->collectObjects(view_);
    manager_->paintLayerOverlays(&data_, nullptr);
    // "a objects" is the one call absent here. Hiding keeps a layer out of the collection while
    // its attach and updates go on, so it is up to date when it is shown again.
    EXPECT_THAT(journal(), ElementsAre("a attach", "b attach", "a update", "b update", "b objects", "a paint",
                                       "b paint"));
}

TEST_F(LayerManagerTest, collecting_returns_the_visible_layers_objects_in_list_then_layer_order)
{
    // The boxes need a working engine to be built, while the layers file them under plain view
    // keys. The two don't have to match, because the script decides which view gets which box.
    pilotdeck::test::NullEngine engine;
    const auto box = [&engine] { return pilotdeck::test::BoxObject3D::make(&engine); };
    const Object3DPtr a1 = box(), a2 = box(), b1 = box(), c1 = box(), other = box();
    add("a")->script(view_, {a1, a2});
    add("b")->script(view_, {b1});
    auto c = add("c");
    c->script(view_, {c1});
    c->script(viewKey(1), {other});
    // The box named other sits in layer c under the second view, so it is missing here and stands
    // alone in the next collection.
    EXPECT_THAT(manager_->collectObjects(view_), ElementsAre(a1, a2, b1, c1));
    EXPECT_THAT(manager_->collectObjects(viewKey(1)), ElementsAre(other));

    for (const auto& layer : manager_->layers()) layer->setVisible(false);
    EXPECT_THAT(manager_->collectObjects(view_), IsEmpty());
}

TEST_F(LayerManagerTest, removals_call_no_layer)
{
    auto a = add("a");
    add("b");
    add("c");
    add("d");
    manager_->attachRobot(&data_, view_);
    // Drops the attach entries, so the empty journal expected further down speaks for the removals
    // alone.
    forget();
    manager_->removeLayerById("b");
    // An id that isn't listed, like the unlisted layer two lines below, is accepted and changes
    // nothing.
    manager_->removeLayerById("missing");
    manager_->removeLayer(a);
    manager_->removeLayer(boost::make_shared<RecordingLayer>("stranger"));
    EXPECT_THAT(ids(), ElementsAre("c", "d"));
    manager_->removeAllLayers();
    EXPECT_EQ(manager_->layerCount(), 0);
    EXPECT_THAT(journal(), IsEmpty());

    // A removed layer added again counts as new: the next frame attaches it.
    manager_->addLayer(a);
    manager_->updateLayers(&data_, view_);
    EXPECT_THAT(journal(), ElementsAre("a attach", "a update"));
}

// Each pass calls into a layer whose owner drops it from inside that call.
TEST_F(LayerManagerTest, a_layer_dropped_during_a_pass_lives_until_its_call_returns)
{
    using Call = RecordingLayer::Call;
    // Pairs the call that carries the hook with the manager pass that reaches it. The layer is new
    // in each round, so the collect, detach and paint rounds reach a layer that no attach or
    // update pass has seen.
    const std::vector<std::pair<Call, std::function<void(LayerManagerService&)>>> passes = {
        {Call::Attach, [this](LayerManagerService& m) { m.attachRobot(&data_, view_); }},
        {Call::Update, [this](LayerManagerService& m) { m.updateLayers(&data_, view_); }},
        {Call::Objects, [this](LayerManagerService& m) { m.collectObjects(view_); }},
        {Call::Remove, [this](LayerManagerService& m) { m.detachRobot(view_); }},
        {Call::Paint, [this](LayerManagerService& m) { m.paintLayerOverlays(&data_, nullptr); }},
    };
    for (const auto& [call, pass] : passes) {
        auto destroyed = std::make_shared<bool>(false);
        auto layer = add("dropped");
        layer->noteDestructionIn(destroyed);
        RecordingLayer* raw = layer.get();
        // The hook captures a raw pointer. A shared one, stored inside the layer it points to,
        // would keep that layer alive for good and the flag would never be set.
        raw->setHook(call, [this, raw] { manager_->removeLayerById(raw->id()); });
        // From here the manager's list is the last owner. The removal in the hook would destroy
        // the layer in the middle of its own call, unless the pass holds a share of it until the
        // call returns.
        layer.reset();
        forget();
        pass(*manager_);
        EXPECT_TRUE(*destroyed);
        // The call journalled after its hook had dropped the layer.
        ASSERT_FALSE(journal().empty());
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(journal().back().rfind("dropped ", 0), 0u);
    }
}

TEST_F(LayerManagerTest, factories_make_new_unlisted_objects)
{
    const auto store = manager_->createMapManager();
    ASSERT_NE(store, nullptr);
    // The first store is still held here, so the two addresses can't be equal through reuse of
    // freed memory.
    EXPECT_NE(store, manager_->createMapManager());
    EXPECT_FLOAT_EQ(store->getResolution().x(), 0.05f);

    // A file that can't be loaded gives an image of width 0 and not a null pointer; the result is
    // used here without a check.
    EXPECT_EQ(manager_->createLayer2dImage(L"/nonexistent/none.png")->size().width, 0);
    const auto font = manager_->createLayer2dFont(L"DejaVu Sans", 10.5);
    EXPECT_EQ(font->pointSize(), 10.5);

    pilotdeck::test::NullEngine engine;
    const Object3DPtr box = pilotdeck::test::BoxObject3D::make(&engine);
    const auto object = manager_->createLayerObject(view_, box);
    EXPECT_EQ(object->frontEnd(), view_);
    EXPECT_EQ(object->object3D(), box);
    EXPECT_EQ(manager_->layerCount(), 0);
}

TEST_F(LayerManagerTest, the_service_provides_the_layer_manager_interface_of_the_context)
{
    context::ApplicationContext context;
    context.addService(manager_);
    ASSERT_TRUE(context.startAllServices());
    // The manager is added as its concrete class but found under the interface's type, which is
    // all that a client of the interface knows.
    EXPECT_EQ(context.findServiceByType(typeid(ILayerManager)), manager_);
    context.stopAllServices();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
