/*
 * Gathers helpers that live elsewhere behind one interface: value conversions go to the shared
 * CellValueTables instance, image files to saveGreyImageFile and the line check to
 * tracksConnected. The service adds no state of its own, so its calls do not depend on one another
 * or on their order.
 */
#include "services/grey_magic_service.h"

#include "host_api/controller/controller.h"
#include "controller/grid_map/cell_value_tables.h"
#include "services/grey_image.h"
#include "services/tracks_connected.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

boost::shared_ptr<GreyMagicService> GreyMagicService::create()
{
    // The class derives from enable_shared_from_this, so shared_from_this works only on an
    // instance owned by a shared_ptr, as made here.
    return boost::make_shared<GreyMagicService>();
}

GreyMagicService::GreyMagicService()
{
    // Registers the interface type under which the service is looked up.
    addProvide(typeid(IGreyMagic));
}

boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> GreyMagicService::getRobotClient(
    const boost::shared_ptr<IRobot>& robot)
{
    // The chain stops at the first null, so no call is made on a missing robot or controller.
    const auto controller = robot ? robot->getController() : nullptr;
    return controller ? controller->getPlatformClient() : nullptr;
}

bool GreyMagicService::saveGreyImage(std::wstring& error, features::location_provider::Map map,
                                     const std::wstring& path)
{
    return saveGreyImageFile(error, map, path, GreyImageKind::Grey);
}

bool GreyMagicService::saveGreyImageWithAlpha(std::wstring& error, features::location_provider::Map map,
                                              const std::wstring& path)
{
    return saveGreyImageFile(error, map, path, GreyImageKind::GreyWithAlpha);
}

float GreyMagicService::cellValueToProbability(std::int8_t value)
{
    return CellValueTables::instance().probability(value);
}

std::uint8_t GreyMagicService::cellValueToGrey(std::int8_t value)
{
    // This is the lookup that also colours saved images, so the result matches the cell's pixel
    // there.
    return CellValueTables::instance().greyLevel(value);
}

std::int8_t GreyMagicService::probabilityToCellValue(float probability)
{
    // NaN carries no information: the tables give it cell value 0, as for 0.5.
    return CellValueTables::instance().valueOfProbability(probability);
}

bool GreyMagicService::areLinesConnected(const std::vector<core::Line>& lines)
{
    return tracksConnected(lines);
}

} // namespace vemo::kairon::pilot_deck
