/*
 * Keeps the workspace's selection in step with the robot after a move was requested. Each entry
 * point packs its kind of item into FollowSteps closures and hands them to followMoved, which
 * numbers the follow and has a look run periodically. A look first checks whether the follow is
 * over, then shows the moved copies if the robot agreed, takes in a changed robot list and
 * remembers the selection it leaves. The generation map and the shared state have no lock, so all
 * of this must stay on one thread.
 */
#include "host_api/commands/moved_items_follow.h"

#include "host_api/commands/request_follower.h"
#include "host_api/workspace/i_workspace.h"

#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace vemo::kairon::pilot_deck {
namespace {

using features::artifact_provider::RectangleArea;

// Exact comparison of the end points, direction included: a line from (0,0) to (1,0) differs from
// one from (1,0) to (0,0). Ids are left to the caller.
bool sameFollowedLine(const core::Line& a, const core::Line& b)
{
    return a.startX == b.startX && a.startY == b.startY && a.endX == b.endX && a.endY == b.endY;
}

bool sameFollowedArea(const RectangleArea& a, const RectangleArea& b)
{
    return a.rect.startX == b.rect.startX && a.rect.startY == b.rect.startY && a.rect.endX == b.rect.endX &&
           a.rect.endY == b.rect.endY && a.rect.halfWidth == b.rect.halfWidth;
}

// Order and length count too: ids 1, 2 against 2, 1 read as different even when no item moved.
template <class Item, class Same>
bool sameFollowedItems(const std::vector<Item>& a, const std::vector<Item>& b, Same same)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [same](const Item& x, const Item& y) { return x.id == y.id && same(x, y); });
}

// The result points into items, so it is good only while that vector lives unchanged.
template <class Item, class Id>
const Item* followedById(const std::vector<Item>& items, Id id)
{
    const auto found = std::find_if(items.begin(), items.end(), [id](const Item& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

// One follow per workspace and kind (lines, or areas by usage): a later one ends the earlier.
using FollowKey = std::tuple<const IWorkspace*, bool, int32_t>;

// The workspace pointer in a key serves as an identity only and is not dereferenced through the
// map.
std::map<FollowKey, uint64_t>& followGenerations()
{
    static std::map<FollowKey, uint64_t> generations;
    return generations;
}

// One counter serves every key, so no number comes twice. If a line follow gets 1, an area follow
// 2 and the next line follow on the same key 3, the first finds 3 where it holds 1 and ends.
uint64_t beginFollow(const FollowKey& key)
{
    static uint64_t last = 0;
    followGenerations()[key] = ++last;
    return last;
}

// What a follow does to one kind's selection.
struct FollowSteps {
    // The robot's list differs from the one seen last; it is remembered.
    std::function<bool()> robotChanged;
    // The selection takes in the robot's list.
    std::function<void()> takeRobotList;
    // The robot said yes: the moved copies are shown.
    std::function<void()> showMoved;
    // The kind's selection differs from the one the follow left: the operator
    // moved on (dragged, selected anew), and what they now hold is theirs.
    std::function<bool()> movedOn;
    // What the follow leaves is remembered.
    std::function<void()> rememberShown;
};

// movedOn and rememberShown over the kind's selection as shown() gives it.
template <class Item, class Shown, class Same>
void watchShown(FollowSteps& steps, Shown shown, Same same)
{
    // Shared by both closures and their copies, so what rememberShown writes is what movedOn
    // compares with at the next look.
    auto left = std::make_shared<std::vector<Item>>(shown());
    steps.movedOn = [shown, same, left] { return !sameFollowedItems(shown(), *left, same); };
    steps.rememberShown = [shown, left] { *left = shown(); };
}

void followMoved(const boost::shared_ptr<IWorkspace>& workspace, const FollowKey& key,
                 const IRobotController::RequestFuture<bool>& answer, FollowSteps steps)
{
    const uint64_t generation = beginFollow(key);
    // The steps use the workspace only while a look holds it.
    const boost::weak_ptr<IWorkspace> weak = workspace;
    // An invalid future counts as already taken, because it must not be asked for a result; such a
    // follow only tracks the robot's list. The flag is shared because the look's own captures are
    // const.
    auto answerTaken = std::make_shared<bool>(!answer.valid());
    // Looked at every follow period; true ends the follow.
    const auto look = [weak, key, generation, answer, answerTaken, steps] {
        const auto found = followGenerations().find(key);
        const boost::shared_ptr<IWorkspace> alive = weak.lock();
        // movedOn comes last because it reaches the workspace through a raw pointer: alive must be
        // known to be non-null first, and it then holds the workspace for the rest of the look.
        if (found == followGenerations().end() || found->second != generation || !alive || steps.movedOn())
            return true;
        if (!*answerTaken && answer.is_ready()) {
            *answerTaken = true;
            // Asked first because get would rethrow the failure. A failed or refused request shows
            // nothing, but the follow goes on.
            if (!answer.has_exception()) {
                const auto value = answer.get();
                if (value.result && value.errorCode == 0) steps.showMoved();
            }
        }
        // Comes after showMoved, so when both fall into one look the robot's list has the last
        // word.
        if (steps.robotChanged()) steps.takeRobotList();
        // Without this, the follow's own edits would look like the operator's at the next look and
        // end it.
        steps.rememberShown();
        return false;
    };
    detail::followUntilReady(look, [] {}, movedItemsFollowWindow);
}

} // namespace

void followMovedLines(const boost::shared_ptr<IWorkspace>& workspace, int32_t kind, uint32_t argb,
                      RobotItems<core::Line> robotLines, const IRobotController::RequestFuture<bool>& answer,
                      std::vector<core::Line> moved, std::vector<core::Line> before,
                      std::function<void()> changed)
{
    if (!workspace) return;
    // Raw, so the stored closures do not keep the workspace alive; followMoved runs them only
    // while it holds a lock on it.
    IWorkspace* selection = workspace.get();
    // The list at the start is the baseline, so only a later difference counts as a change.
    // takeRobotList reads this same vector, which robotChanged has just updated.
    auto seen = std::make_shared<std::vector<core::Line>>(robotLines());
    FollowSteps steps;
    steps.robotChanged = [robotLines, seen] {
        std::vector<core::Line> now = robotLines();
        if (sameFollowedItems(now, *seen, sameFollowedLine)) return false;
        *seen = std::move(now);
        return true;
    };
    steps.takeRobotList = [selection, kind, argb, seen, changed] {
        // Vanished ids are matched again by geometry, unmatched entries dropped.
        selection->refreshSelection(kind);
        for (const core::Line& line : selection->selectionOfKind(kind)) {
            const core::Line* held = followedById(*seen, line.id);
            // Lines the robot no longer lists, or that already lie where it has them, are left as
            // they are.
            if (!held || sameFollowedLine(*held, line)) continue;
            selection->removeSelection(kind, line.id);
            selection->addSelection(*held, kind, argb, false);
        }
        if (changed) changed();
    };
    steps.showMoved = [selection, kind, argb, moved = std::move(moved), before = std::move(before), changed] {
        // A copy taken once, so the pointers found in it stay good while the selection is edited
        // below.
        const std::vector<core::Line> shown = selection->selectionOfKind(kind);
        for (const core::Line& line : moved) {
            const core::Line* now = followedById(shown, line.id);
            const core::Line* was = followedById(before, line.id);
            // Only a copy still shown where it was: the operator may have moved on.
            if (!now || !was || !sameFollowedLine(*now, *was)) continue;
            selection->removeSelection(kind, line.id);
            selection->addSelection(line, kind, argb, false);
        }
        if (changed) changed();
    };
    watchShown<core::Line>(steps, [selection, kind] { return selection->selectionOfKind(kind); }, sameFollowedLine);
    followMoved(workspace, FollowKey{selection, false, kind}, answer, std::move(steps));
}

void followMovedArea(const boost::shared_ptr<IWorkspace>& workspace, RobotItems<RectangleArea> robotAreas,
                     const IRobotController::RequestFuture<bool>& answer, RectangleArea moved, RectangleArea before)
{
    if (!workspace) return;
    IWorkspace* selection = workspace.get();
    // The moved area's usage picks both the selection to edit and the follow's key, so before has
    // to be of the same usage.
    const auto usage = static_cast<int32_t>(moved.usage);
    auto seen = std::make_shared<std::vector<RectangleArea>>(robotAreas());
    FollowSteps steps;
    steps.robotChanged = [robotAreas, seen] {
        std::vector<RectangleArea> now = robotAreas();
        if (sameFollowedItems(now, *seen, sameFollowedArea)) return false;
        *seen = std::move(now);
        return true;
    };
    steps.takeRobotList = [selection, usage, seen] {
        selection->refreshAreaItems(usage);
        std::vector<RectangleArea> shown;
        selection->areaItemsOfKind(usage, shown);
        for (const RectangleArea& area : shown) {
            const RectangleArea* held = followedById(*seen, area.id);
            // An area is replaced only when the robot holds the same id with another geometry,
            // halfWidth included.
            if (!held || sameFollowedArea(*held, area)) continue;
            selection->removeAreaItem(area);
            selection->addAreaItem(usage, *held);
        }
    };
    steps.showMoved = [selection, usage, moved = std::move(moved), before = std::move(before)] {
        std::vector<RectangleArea> shown;
        selection->areaItemsOfKind(usage, shown);
        const RectangleArea* now = followedById(shown, moved.id);
        // With the area deselected or no longer at its old place, the robot's yes changes nothing
        // here.
        if (!now || !sameFollowedArea(*now, before)) return;
        selection->removeAreaItem(*now);
        selection->addAreaItem(usage, moved);
    };
    watchShown<RectangleArea>(
        steps,
        [selection, usage] {
            std::vector<RectangleArea> shown;
            selection->areaItemsOfKind(usage, shown);
            return shown;
        },
        sameFollowedArea);
    // The true keeps areas apart from lines: a usage of 3 and a line kind of 3 would otherwise
    // share a key and end each other's follows.
    followMoved(workspace, FollowKey{selection, true, usage}, answer, std::move(steps));
}

} // namespace vemo::kairon::pilot_deck
