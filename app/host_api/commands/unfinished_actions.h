// The actions the operator started on a robot that are not known to have
// ended: a go home, a relocation, a track move, a patrol. One whose robot's
// connection is lost is said once, naming it and the robot, since the robot
// may or may not have carried it through; the robot manager's report of the
// loss and the action's own failed request may come in either order. One the
// operator leaves to the robot by disconnecting is said too. One cut off
// because the program dropped the link of a robot that stopped answering says
// so. GUI thread.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace vemo::kairon::pilot_deck {

class UnfinishedActions {
public:
    using Id = uint64_t;
    // Whether the program dropped the link of this robot because it stopped answering.
    using LinkDroppedQuery = std::function<bool(const std::string& robotId)>;

    // The program's one list.
    static UnfinishedActions& instance();

    // actionName: as the operator knows it, translated; robotId may be empty.
    Id begin(const std::string& robotId, const QString& actionName);
    // Known to have ended, or no longer followed: forgotten without a word.
    void end(Id id);
    bool isOpen(Id id) const;
    // The connection went while the action was open: logged and said in a
    // warning of its own from the event loop (the loss is reported inside
    // other handlers), then forgotten. Nothing for an action no longer open.
    void lost(Id id, const QString& details = {});
    // lost for every open action of the robot.
    void robotLost(const std::string& robotId);
    // The operator ended the robot's connection while actions of it were open:
    // logged and said once from the event loop, one line for each, since the
    // robot may still carry them through; then forgotten.
    void leftToRobot(const std::string& robotId);
    // While the program ends its robots' connections, actions left to a robot
    // are logged, never said: no box may wait on an operator then.
    void setProgramEnding(bool ending) { ending_ = ending; }
    // By the robot manager, which knows its robots' links; empty: none was dropped.
    void setLinkDroppedQuery(LinkDroppedQuery query) { linkDropped_ = std::move(query); }

private:
    struct Open {
        std::string robotId;
        QString actionName;
    };

    std::map<Id, Open> open_;
    Id next_ = 1;
    bool ending_ = false;
    LinkDroppedQuery linkDropped_;
};

} // namespace vemo::kairon::pilot_deck
