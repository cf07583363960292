// The point-of-interest plug-in's door for code outside it: the host's Clear
// Map command and other plug-ins find it in the application context by this
// type and never link against the plug-in. Absent while the plug-in is not
// loaded. Called by slot position across libraries: the order is binding.
// GUI thread.
#pragma once

#include <QPoint>

#include <string>

namespace vemo::kairon::pilot_deck {

class IPoiPluginVisitor {
public:
    virtual ~IPoiPluginVisitor();

    virtual std::string getPluginIdentifier() = 0;
    // The point of interest under a map-view pixel is drawn highlighted; null clears it.
    virtual void highlightPoiAt(const QPoint* widget) = 0;
    // True and *id set when a point of interest lies under the pixel.
    virtual bool poiAt(std::string* id, const QPoint* widget) = 0;
    virtual bool clearPois() = 0;
};

} // namespace vemo::kairon::pilot_deck
