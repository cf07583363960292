// Paths planned on a map image by the path-planning web service. Found in the
// application context by this type. Calls block on the caller's thread.
#pragma once

#include "cloud/cloud_sweep_lines.h"

#include <QString>

class QObject;

namespace vemo::kairon::pilot_deck {

class ICloudSweep {
public:
    virtual ~ICloudSweep();

    // The paths in the reply's order; empty on any failure.
    virtual SweepPaths imageToPath(const QString& imagePath) = 0;
    // Whether the service answered at all, whatever its status; one attempt.
    virtual bool testConnection() = 0;
    virtual QObject* getQObject() = 0;
};

} // namespace vemo::kairon::pilot_deck
