// The point-of-interest plug-in's visitor as the host and other plug-ins find
// it in the application context: counts the clears and runs an optional hook
// inside each, answers no point of interest anywhere, and journals highlight
// requests. GUI thread.
#pragma once

#include "context/base_service.h"
#include "host_api/services/i_poi_plugin_visitor.h"

#include <functional>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class FakePoiPluginVisitor : public context::BaseService<FakePoiPluginVisitor>, public IPoiPluginVisitor {
public:
    FakePoiPluginVisitor() { addProvide(typeid(IPoiPluginVisitor)); }

    std::string getPluginIdentifier() override { return "pilotdeck.plugin.poi"; }
    void highlightPoiAt(const QPoint* widget) override { highlights.push_back(widget ? *widget : QPoint(-1, -1)); }
    bool poiAt(std::string*, const QPoint*) override { return false; }
    bool clearPois() override
    {
        ++clears;
        if (onClear) onClear();
        return true;
    }

    int clears = 0;
    std::function<void()> onClear;
    // (-1, -1) for a null point.
    std::vector<QPoint> highlights;

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }
};

} // namespace vemo::kairon::pilot_deck::test
