// The point-of-interest dialog as the plug-in's create and edit flows drive it:
// they fill it, place it beside the point, run it modally through the prompt
// runner and read back its working entry. The plug-in makes it through the
// factory it holds, so the flows run with a scripted dialog in tests. GUI
// thread.
#pragma once

#include "core/pose_entry.h"

#include <QRectF>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>

class QDialog;

namespace vemo::kairon::pilot_deck {

class PoiPlugin;

class IPoiInfoDialog {
public:
    virtual ~IPoiInfoDialog();

    // The widget that is placed and run.
    virtual QDialog& dialog() = 0;
    // Metres: x, y of the smallest corner, width, height.
    virtual void setPositionRange(const QRectF& range) = 0;
    virtual void setEntry(bool isNewPoi, const core::PoseEntry& entry) = 0;
    virtual bool isNewPoi() const = 0;
    // What setEntry was given.
    virtual core::PoseEntry initialEntry() const = 0;
    // The entry as the fields show it now.
    virtual core::PoseEntry entry() const = 0;
};

using PoiInfoDialogFactory = std::function<std::unique_ptr<IPoiInfoDialog>(const boost::shared_ptr<PoiPlugin>&)>;

} // namespace vemo::kairon::pilot_deck
