// The door through which the host's Clear Map command and other plug-ins reach
// the POIs without linking against this library: found in the context by
// IPoiPluginVisitor. It holds the plug-in; once the plug-in has released its
// layer the hit tests find nothing. GUI thread.
#pragma once

#include "context/base_service.h"
#include "host_api/services/i_poi_plugin_visitor.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class PoiPlugin;

class PoiPluginVisitorService : public context::BaseService<PoiPluginVisitorService>,
                                public IPoiPluginVisitor,
                                public boost::enable_shared_from_this<PoiPluginVisitorService> {
public:
    static boost::shared_ptr<PoiPluginVisitorService> create(const boost::shared_ptr<PoiPlugin>& plugin);

    std::string getPluginIdentifier() override;
    void highlightPoiAt(const QPoint* widget) override;
    bool poiAt(std::string* id, const QPoint* widget) override;
    bool clearPois() override;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    explicit PoiPluginVisitorService(boost::shared_ptr<PoiPlugin> plugin);

    boost::shared_ptr<PoiPlugin> plugin_;
};

} // namespace vemo::kairon::pilot_deck
