// The grid cell value toolbox as a service: stateless, without dependencies,
// start and stop always succeed. Created first among the main window's
// services and found by IGreyMagic; any thread.
#pragma once

#include "context/base_service.h"
#include "services/i_grey_magic.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class GreyMagicService : public context::BaseService<GreyMagicService>,
                         public IGreyMagic,
                         public boost::enable_shared_from_this<GreyMagicService> {
public:
    static boost::shared_ptr<GreyMagicService> create();
    GreyMagicService();

    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> getRobotClient(
        const boost::shared_ptr<IRobot>& robot) override;
    bool saveGreyImage(std::wstring& error, features::location_provider::Map map, const std::wstring& path) override;
    bool saveGreyImageWithAlpha(std::wstring& error, features::location_provider::Map map,
                                const std::wstring& path) override;
    float cellValueToProbability(std::int8_t value) override;
    std::uint8_t cellValueToGrey(std::int8_t value) override;
    std::int8_t probabilityToCellValue(float probability) override;
    bool areLinesConnected(const std::vector<core::Line>& lines) override;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }
};

} // namespace vemo::kairon::pilot_deck
