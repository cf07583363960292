// Reshapes the lines selected in the workspace, per registered line kind. A
// left drag that starts on an end point of a selected line (within 0.05 m on
// each axis; the line with the smaller id first, its start before its end)
// moves that point and the end point linked to it; any other left drag moves
// every selected line by the pointer's step. The lines are redrawn through the
// selection under their ids, and at every left release each kind's callback
// gets the lines it moved (or would have). Pushed above the select workmode,
// whose selection it edits. GUI thread.
#pragma once

#include "host_api/workmodes/host_workmode_ids.h"
#include "workmodes/endpoint_links.h"
#include "host_api/workmodes/i_move_workmode.h"
#include "workmodes/owned_workmode.h"

#include <QPoint>

#include <map>

namespace vemo::kairon::pilot_deck {

class MoveWorkmode : public OwnedWorkmode<IMoveWorkmode> {
public:
    static constexpr const char* workmodeId = host_workmode_ids::move;
    static constexpr const char* moveWallCommandId = "com.norvane.kairon.pilot_deck.command_movewall";
    static constexpr const char* moveTrackCommandId = "pilotdeck.plugin.virtualtrack.command_movetrack";

    explicit MoveWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Move"; }
    void activate() override;
    void deactivate() override;
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    void setMovedCallback(int32_t kind, uint32_t argb,
                          boost::function<void(const std::vector<core::Line>&)> callback) override;

private:
    using Callback = boost::function<void(const std::vector<core::Line>&)>;
    struct Kind {
        uint32_t colour = 0;
        Callback callback;
        int64_t grabbed = -1;
        EndpointLinks links;
    };

    // The grabbed code's partner; -1 when none.
    static int64_t partnerOf(const Kind& kind);
    void dragEndpoint(IWorkmodeWorkspace& workspace, int32_t kind, const Kind& entry, const MapPoint& to);
    void translate(IWorkmodeWorkspace& workspace, int32_t kind, const Kind& entry, float dx, float dy);

    bool endpointMode_ = false;
    QPoint press_;
    std::map<int32_t, Kind> kinds_;
};

} // namespace vemo::kairon::pilot_deck
