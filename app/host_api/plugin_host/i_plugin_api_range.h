// The interface versions a host offers its plug-ins, read by a loader each time
// it negotiates, so a range set later still counts. GUI thread.
#pragma once

namespace vemo::plugin {

class IPluginApiRange {
public:
    virtual ~IPluginApiRange();

    virtual int getApiMinimum() const = 0;
    virtual int getApiMaximum() const = 0;
};

} // namespace vemo::plugin
