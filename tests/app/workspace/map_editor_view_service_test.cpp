/*
 * Checks the map editor view service in its two roles: converting metres to view units, and
 * passing requests on to layer editors registered under integer keys. Most tests register editors
 * that write each call into one shared journal, so both the receiver and the order of calls can be
 * compared as text. A request names a key, or for editArea is matched by the area's usage, and
 * gets through if the editor found there is of the right kind. The last test repeats this with
 * editors from a library opened at run time, which must be unregistered before the library is
 * closed.
 */
#include "workspace/map_editor_view_service.h"

#include "context/application_context.h"
#include "support/test_executable.h"

#include <boost/make_shared.hpp>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
using AreaJournal = std::vector<std::string>;

// Editors of both kinds that journal every call they get ("area10 update").
class JournalArea : public IRectangeAreaLayerEditor {
public:
    // The journal is shared between the editors and the test, so calls to different editors end up
    // in one sequence and their relative order can be checked.
    JournalArea(std::string name, std::shared_ptr<AreaJournal> journal) : name_(std::move(name)), journal_(std::move(journal)) {}
    void update(IRobotData*) override { note("update"); }
    void paint(QPainter*) override { note("paint"); }
    // The comma operator runs note(), which returns nothing, and then yields true as the result;
    // the other editor methods that return bool use the same form.
    bool createAreaFromLine(const core::Line&, RectangleArea*) override { return note("create"), true; }
    bool editArea(RectangleArea*) override { return note("edit"), true; }
    void setSelectedAreas(const std::vector<RectangleArea>& areas) override
    {
        // Notes the count, so clearing a selection shows up as "select 0" and differs from not
        // being called.
        note("select " + std::to_string(areas.size()));
    }

private:
    void note(const std::string& what) { journal_->push_back(name_ + " " + what); }
    const std::string name_;
    std::shared_ptr<AreaJournal> journal_;
};

// Has no name of its own, since the tests register one such editor at a time; its entries start
// with "poi".
class JournalPoi : public IPoiLayerEditor {
public:
    explicit JournalPoi(std::shared_ptr<AreaJournal> journal) : journal_(std::move(journal)) {}
    void update(IRobotData*) override { journal_->push_back("poi update"); }
    void paint(QPainter*) override { journal_->push_back("poi paint"); }
    bool createPoi(const core::Pose&, core::PoseEntry*) override { return journal_->push_back("poi create"), true; }
    bool createQueuePoi(const core::Pose&, core::PoseEntry*) override
    {
        return journal_->push_back("poi queue"), true;
    }
    bool editPoi(core::PoseEntry*) override { return journal_->push_back("poi edit"), true; }

private:
    std::shared_ptr<AreaJournal> journal_;
};

class MapEditorViewTest : public ::testing::Test {
protected:
    // Members are built in declaration order before this body runs, so service_ can be added here
    // although it is declared after context_.
    MapEditorViewTest()
    {
        context_.addService(service_);
        context_.startAllServices();
    }
    ~MapEditorViewTest() override { context_.stopAllServices(); }

    void registerBoth()
    {
        // Registered as 10, 8, 6 on purpose: a pass in registration order would then differ from
        // one in ascending key order.
        service_->registerLayerEditor(10, boost::make_shared<JournalArea>("area10", journal_));
        service_->registerLayerEditor(8, boost::make_shared<JournalPoi>(journal_));
        service_->registerLayerEditor(6, boost::make_shared<JournalArea>("area6", journal_));
    }

    context::ApplicationContext context_;
    boost::shared_ptr<MapEditorViewService> service_ = MapEditorViewService::create();
    std::shared_ptr<AreaJournal> journal_ = std::make_shared<AreaJournal>();
};

// The factor is 50 view units to the metre, and signs are kept: (1.5, -2) becomes (75, -100). A
// rectangle has its position and its size scaled alike, so x 1 and width 0.5 become 50 and 25.
TEST_F(MapEditorViewTest, conversions_scale_by_fifty_without_offset_or_flip)
{
    EXPECT_EQ(service_->scale(), 50.0);
    const core::Vector2f point(1.5f, -2.0f);
    EXPECT_EQ(service_->mapPointToView(&point), QPointF(75, -100));
    EXPECT_EQ(service_->mapQPointToView(QPointF(-0.1, 0.2)), QPointF(-5, 10));
    const core::RectangleF rect(1, 2, 0.5f, 4);
    EXPECT_EQ(service_->mapRectToView(&rect), QRectF(50, 100, 25, 200));
    EXPECT_EQ(service_->scaleLength(0.02), 1.0);
}

// The first four numbers are the start and end of a line, and the fifth reaches out to both sides
// of it: 0.5 m gives 25 units each way, so the area along x spans y from -25 to 25. The corners
// run from one side of the start to the end and back along the other side. A line without length
// has no direction and gives an empty polygon, while zero width still gives four corners that fall
// together in pairs.
TEST_F(MapEditorViewTest, an_area_becomes_its_four_corners_in_view_units)
{
    struct Case {
        const char* label;
        core::OrientedRect area;
        QPolygonF corners;
    };
    const Case cases[] = {
        {"along x", {0, 0, 2, 0, 0.5f}, QPolygonF({{0, -25}, {100, -25}, {100, 25}, {0, 25}})},
        {"along y", {1, 1, 1, 3, 0.5f}, QPolygonF({{75, 50}, {75, 150}, {25, 150}, {25, 50}})},
        {"zero length", {1, 1, 1, 1, 0.5f}, QPolygonF()},
        {"zero width", {0, 0, 1, 0, 0}, QPolygonF({{0, 0}, {50, 0}, {50, 0}, {0, 0}})},
    };
    for (const Case& c : cases) EXPECT_EQ(service_->areaToPolygon(&c.area), c.corners) << c.label;
}

// A service whose view is twice as fine: every conversion follows its length.
class FinerViewService : public MapEditorViewService {
public:
    // Doubles the inherited result, so a metre becomes 100 units instead of 50.
    double scaleLength(double length) override { return 2 * MapEditorViewService::scaleLength(length); }
};

// The expected values are twice those of the plain service. A conversion that multiplied by its
// own constant instead of calling the virtual scaleLength would still give 75 for 1.5 m and fail
// here.
TEST(MapEditorViewConversions, every_conversion_scales_through_scale_length)
{
    FinerViewService service;
    const core::Vector2f point(1.5f, -2.0f);
    EXPECT_EQ(service.mapPointToView(&point), QPointF(150, -200));
    EXPECT_EQ(service.mapQPointToView(QPointF(-0.1, 0.2)), QPointF(-10, 20));
    const core::RectangleF rect(1, 2, 0.5f, 4);
    EXPECT_EQ(service.mapRectToView(&rect), QRectF(100, 200, 50, 400));
    const core::OrientedRect area(0, 0, 2, 0, 0.5f);
    EXPECT_EQ(service.areaToPolygon(&area), QPolygonF({{0, -50}, {200, -50}, {200, 50}, {0, 50}}));
}

// Keys compare as numbers, so 10 comes after 6 and 8, and area and poi editors share one sequence.
// The journal editors ignore their arguments, which is why null will do.
TEST_F(MapEditorViewTest, passes_visit_editors_in_ascending_key_order)
{
    registerBoth();
    service_->updateLayerEditors(nullptr);
    service_->paintLayerEditors(nullptr);
    EXPECT_THAT(*journal_, ElementsAre("area6 update", "poi update", "area10 update", "area6 paint", "poi paint",
                                       "area10 paint"));
}

// Registering under a taken key replaces the editor there. The key list leaves out 8, which holds
// a poi editor, and removing the unknown key 99 changes nothing.
TEST_F(MapEditorViewTest, a_replaced_editor_is_listed_once_and_an_unregistered_one_not_at_all)
{
    registerBoth();
    service_->registerLayerEditor(10, boost::make_shared<JournalArea>("other10", journal_));
    EXPECT_THAT(service_->areaEditorKeys(), ElementsAre(6, 10));
    RectangleArea area;
    area.usage = ArtifactUsage::RestrictedArea;
    // No key is given: the usage RestrictedArea leads to key 10, where the new editor has to
    // answer instead of the old one.
    EXPECT_TRUE(service_->editArea(&area));
    EXPECT_THAT(*journal_, ElementsAre("other10 edit"));

    service_->unregisterLayerEditor(6);
    service_->unregisterLayerEditor(99);
    EXPECT_THAT(service_->areaEditorKeys(), ElementsAre(10));
}

// A request for a missing editor or one of the other kind returns false and must not touch an
// editor. So of the nine calls in the table just the four with result true leave a journal entry.
TEST_F(MapEditorViewTest, requests_reach_only_an_editor_of_the_right_kind_under_the_key)
{
    registerBoth();
    RectangleArea area;
    core::PoseEntry poi;
    struct Case {
        const char* label;
        std::function<bool()> call;
        bool result;
    };
    const Case cases[] = {
        {"area from line under 6", [&] { return service_->createAreaFromLine(6, {}, &area); }, true},
        {"area from line under the poi key", [&] { return service_->createAreaFromLine(8, {}, &area); }, false},
        {"area from line under no editor", [&] { return service_->createAreaFromLine(30, {}, &area); }, false},
        {"poi under 8", [&] { return service_->addPoi(8, {}, &poi); }, true},
        {"poi under an area key", [&] { return service_->addPoi(10, {}, &poi); }, false},
        {"queue poi under 8", [&] { return service_->addQueuePoi(8, {}, &poi); }, true},
        {"queue poi under no editor", [&] { return service_->addQueuePoi(9, {}, &poi); }, false},
        {"poi edit under 8", [&] { return service_->editPoi(8, &poi); }, true},
        {"poi edit under an area key", [&] { return service_->editPoi(6, &poi); }, false},
    };
    // The calls run here, in table order, and not while the table is built; the journal check
    // below relies on that order.
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.result) << c.label;
    EXPECT_THAT(*journal_, ElementsAre("area6 create", "poi create", "poi queue", "poi edit"));

    journal_->clear();
    // For editArea the usage selects the editor: Poi has no area editor and is refused,
    // ElevatorArea goes to key 6.
    area.usage = ArtifactUsage::Poi;
    EXPECT_FALSE(service_->editArea(&area));
    area.usage = ArtifactUsage::ElevatorArea;
    EXPECT_TRUE(service_->editArea(&area));
    service_->setRectangleAreas(10, std::vector<RectangleArea>(2));
    // Selecting areas returns no result, so the missing journal entry is the one sign that the poi
    // editor under 8 was passed over.
    service_->setRectangleAreas(8, std::vector<RectangleArea>(2));
    EXPECT_THAT(*journal_, ElementsAre("area6 edit", "area10 select 2"));
}

// Clearing amounts to handing each area editor an empty selection, again in ascending key order.
TEST_F(MapEditorViewTest, clearing_the_selected_areas_calls_only_area_editors)
{
    registerBoth();
    service_->clearSelectedAreas();
    EXPECT_THAT(*journal_, ElementsAre("area6 select 0", "area10 select 0"));
}

TEST_F(MapEditorViewTest, the_service_is_found_by_its_class_and_by_its_interfaces)
{
    // The service was added once, without naming a type, yet lookups by class and by interface
    // must give the same object.
    EXPECT_EQ(context_.findServiceByType(typeid(MapEditorViewService)), service_);
    EXPECT_EQ(context_.findServiceByType(typeid(IMapEditorView)), service_);
    // The host's editor and canvas reach the layer editors through this one.
    EXPECT_EQ(findMapEditorLayerEditors(context_), service_);
}

// The editors are classes of a library loaded at run time, as a plug-in's are.
TEST_F(MapEditorViewTest, editors_of_a_loaded_library_get_the_requests_of_their_kind)
{
    const std::string file = pilotdeck::test::besideTestExecutable(PILOTDECK_MAP_EDITOR_FIXTURE);
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call. RTLD_LOCAL keeps the
    // library's symbols out of the lookup for other libraries, so telling the kinds of editor
    // apart has to work across that boundary.
    void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    using Register = void (*)(IMapEditorView*);
    // dlsym looks up the exact symbol name, so the library has to export the function under this
    // unmangled name.
    const auto registerEditors = reinterpret_cast<Register>(::dlsym(library, "registerFixtureEditors"));
    ASSERT_NE(registerEditors, nullptr) << ::dlerror();
    registerEditors(service_.get());

    EXPECT_THAT(service_->areaEditorKeys(), ElementsAre(10));
    RectangleArea area;
    // The editors write through the caller's pointer: creating sets the id to 1010 and takes over
    // the line's end at x 2, and editing then raises the same object's id to 1011.
    ASSERT_TRUE(service_->createAreaFromLine(10, core::Line{0, 0, 2, 0, 0}, &area));
    EXPECT_EQ(area.id, 1010u);
    EXPECT_EQ(area.rect.endX, 2.0f);
    EXPECT_TRUE(service_->editArea(&area));
    EXPECT_EQ(area.id, 1011u);
    EXPECT_FALSE(service_->createAreaFromLine(8, {}, &area));

    core::PoseEntry poi;
    ASSERT_TRUE(service_->addPoi(8, core::Pose{1, 2, 0, 0, 0, 0}, &poi));
    EXPECT_EQ(poi.name, "fixture poi");
    EXPECT_EQ(poi.pose.y, 2);
    ASSERT_TRUE(service_->addQueuePoi(8, {}, &poi));
    EXPECT_EQ(poi.name, "fixture queue poi");
    // Works on the entry left by the queue poi request, hence the expected name is that one with "
    // edited" added.
    ASSERT_TRUE(service_->editPoi(8, &poi));
    EXPECT_EQ(poi.name, "fixture queue poi edited");
    EXPECT_FALSE(service_->addPoi(10, {}, &poi));

    // The library's objects go before the library does.
    service_->unregisterLayerEditor(8);
    // The service outlives this test body, so an editor left registered would be destroyed after
    // its code had been unmapped.
    service_->unregisterLayerEditor(10);
    ::dlclose(library);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
