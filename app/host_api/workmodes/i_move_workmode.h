// The line-moving workmode as commands and plug-ins configure it before they
// push it: per line kind the colour of the moving lines and what to do with
// them once moved. Called by slot position: the order is binding. GUI thread.
#pragma once

#include "core/line.h"
#include "host_api/workmodes/i_workmode.h"

#include <boost/function.hpp>

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IMoveWorkmode : public IWorkmode {
public:
    ~IMoveWorkmode() override;

    // Again for a kind replaces its colour and callback; the moved lines keep their ids.
    virtual void setMovedCallback(int32_t kind, uint32_t argb,
                                  boost::function<void(const std::vector<core::Line>&)> callback) = 0;
};

} // namespace vemo::kairon::pilot_deck
