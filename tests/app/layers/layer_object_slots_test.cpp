// Plug-ins call the layer manager and the layer objects by vtable position, so
// a reordered or inserted member breaks every plug-in built before it.
#include "host_api/layers/i_layer_manager.h"

#include "support/virtual_slot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::consecutiveSlots;
using pilotdeck::test::virtualSlots;

// Compares the slot of each member with the run 1, 2, 3 up to 24. Two swapped members show up as
// two swapped numbers, while an inserted one shifts all that follow it. A member appended after
// the last one leaves these numbers as they are, and so keeps existing plug-ins working.
TEST(LayerSlotsTest, the_layer_manager_keeps_its_twenty_four_slots_in_order)
{
    using M = ILayerManager;
    // The arguments stand in the order plug-ins were built against. When this fails, the interface
    // has to go back to that order; rearranging the list to match a changed header would only hide
    // the break.
    EXPECT_EQ(virtualSlots(&M::addLayer, &M::removeLayerById, &M::removeLayer, &M::removeAllLayers, &M::layerCount,
                           &M::layerByName, &M::layerById, &M::layers, &M::createMapManager, &M::createPoint3DObject,
                           &M::createLine3DObject, &M::createStyleLineObject, &M::createLaserAreaObject,
                           &M::createMapLayerObject, &M::createSparseGridMapObject, &M::createTrace3DObject,
                           &M::createCustomizedModelObject, &M::createHomeDocksObject, &M::createRobotLayerObject,
                           &M::createMarkerMapObject, &M::createRectangleAreaMapObject, &M::createArrowObject,
                           &M::createLayer2dImage, &M::createLayer2dFont),
              consecutiveSlots(1, 24));
}

// The derived interfaces inherit the seven common slots, so their own members begin at 8. A
// virtual member added to the common interface would therefore shift the members of all twelve
// interfaces below, not just its own.
TEST(LayerSlotsTest, every_layer_object_interface_keeps_the_common_slots_then_its_own_in_order)
{
    using O = ILayerObject;
    EXPECT_EQ(virtualSlots(&O::setVisible, &O::object3D, &O::frontEnd, &O::setPosition, &O::setRotation, &O::setPose,
                           &O::setScale),
              consecutiveSlots(1, 7));

    // The name serves the failure message alone; without it a mismatch would show two lists of
    // numbers and not the interface they belong to.
    struct Case {
        const char* name;
        std::vector<int> slotNumbers;
    };
    // Each row lists just the members an interface adds, in slot order. The arrow row has five and
    // must give 8 to 12, the docks row has two and must give 8 and 9.
    const Case cases[] = {
        {"arrow", virtualSlots(&IArrowLayerObject::setColor, &IArrowLayerObject::setText, &IArrowLayerObject::text,
                               &IArrowLayerObject::position, &IArrowLayerObject::setArrows)},
        {"model", virtualSlots(&ICustomizedModelLayerObject::loadModel, &ICustomizedModelLayerObject::setTexture,
                               &ICustomizedModelLayerObject::setFrameLoop,
                               &ICustomizedModelLayerObject::setAnimationSpeed)},
        {"docks", virtualSlots(&IHomeDocksLayerObject::clear, &IHomeDocksLayerObject::setHomeDocks)},
        {"marker", virtualSlots(&IMarkerLayerObject::setColor, &IMarkerLayerObject::setMarkerShape,
                                &IMarkerLayerObject::setMarkers)},
        {"laser", virtualSlots(&ILaserAreaLayerObject::setColor, &ILaserAreaLayerObject::setScan)},
        {"line",
         virtualSlots(&ILineLayerObject::setColor, &ILineLayerObject::setLineSize, &ILineLayerObject::setLines)},
        {"map", virtualSlots(&IMapLayerObject::update, &IMapLayerObject::setMapPose, &IMapLayerObject::clear,
                             &IMapLayerObject::reload)},
        {"point", virtualSlots(&IPointLayerObject::setColor, &IPointLayerObject::setDotSize,
                               &IPointLayerObject::setPoints, &IPointLayerObject::setLocations)},
        {"areas", virtualSlots(&IRectangleAreaMapLayerObject::clear, &IRectangleAreaMapLayerObject::setAreas)},
        {"robot", virtualSlots(&IRobotLayerObject::setDiameter, &IRobotLayerObject::setFootprint,
                               &IRobotLayerObject::setFrontAreas, &IRobotLayerObject::setDiscColor,
                               &IRobotLayerObject::setBodyColor)},
        {"sparse", virtualSlots(&ISparseGridMapLayerObject::update, &ISparseGridMapLayerObject::clear,
                                &ISparseGridMapLayerObject::setStyle)},
        {"trace", virtualSlots(&ITraceLayerObject::setColor, &ITraceLayerObject::setTraceSize,
                               &ITraceLayerObject::setTrace, &ITraceLayerObject::setTraces)},
    };
    // The expected run takes its length from the row, so a new member is covered once it has been
    // added to its row.
    for (const Case& c : cases) EXPECT_EQ(c.slotNumbers, consecutiveSlots(8, int(c.slotNumbers.size()))) << c.name;
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
