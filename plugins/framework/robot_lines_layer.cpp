/*
 * Gives each front end a pair of line objects and keeps them fed. attachRobot creates the pair and
 * stores it under its front end, update pushes lines into the pair it finds there, and the removal
 * methods forget it. Services are looked up again through the owner on each use, so a missing
 * host, context or service makes the call return early instead of failing.
 */
#include "framework/robot_lines_layer.h"

#include "context/i_context.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/plugin_host/i_plugin_host.h"
#include "host_api/workspace/i_workspace.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace vemo::kairon::pilot_deck {

bool sameLines(const std::vector<core::Line>& a, const std::vector<core::Line>& b)
{
    // With both end iterators given, lists of different length compare unequal and neither is read
    // past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const core::Line& x, const core::Line& y) {
        return x.startX == y.startX && x.startY == y.startY && x.endX == y.endX && x.endY == y.endY && x.id == y.id;
    });
}

// The style is held by reference and must outlive the layer.
RobotLinesLayer::RobotLinesLayer(const RobotLinesStyle& style, boost::shared_ptr<plugin::IPlugin> owner)
    : LayerBase(style.id, style.name, true), style_(style), owner_(std::move(owner))
{
}

RobotLinesLayer::~RobotLinesLayer() = default;

std::string RobotLinesLayer::name() const
{
    return QCoreApplication::translate("RobotLinesLayer", style_.name).toStdString();
}

template <class Service>
boost::shared_ptr<Service> RobotLinesLayer::find() const
{
    // The host is dropped when the owner finalises.
    const auto host = owner_ ? owner_->getHost() : nullptr;
    const auto context = host ? host->getContext() : nullptr;
    return context ? boost::dynamic_pointer_cast<Service>(context->findServiceByType(typeid(Service))) : nullptr;
}

boost::shared_ptr<ILineLayerObject> RobotLinesLayer::create(ILayerManager& manager, FrontEnd* frontEnd,
                                                            uint32_t argb) const
{
    if (style_.objects == RobotLinesStyle::Objects::styleLines)
        return manager.createStyleLineObject(frontEnd, argb, style_.width, style_.height);
    return manager.createLine3DObject(frontEnd, argb, style_.width, style_.height);
}

void RobotLinesLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    const auto manager = find<ILayerManager>();
    if (!manager) return;
    // The pair is stored only when both objects exist, so update can use them without null checks.
    // Attaching the same front end again starts with both given flags false, and both lists are
    // sent anew.
    View view;
    view.robotLines = create(*manager, frontEnd, style_.robotArgb);
    view.selectedLines = create(*manager, frontEnd, style_.selectedArgb);
    if (!view.robotLines || !view.selectedLines) return;
    holdObject(view.robotLines);
    holdObject(view.selectedLines);
    views_[frontEnd] = std::move(view);
}

void RobotLinesLayer::update(IRobotData* data, FrontEnd* frontEnd)
{
    const auto found = views_.find(frontEnd);
    if (found == views_.end()) return;
    View& view = found->second;
    // A new view gets the lines even when the data reports no change, since that change may have
    // come before it was attached.
    if (data && (!view.robotLinesGiven || (data->*style_.changed)())) {
        view.robotLines->setLines((data->*style_.lines)());
        view.robotLinesGiven = true;
    }
    const auto workspace = find<IWorkspace>();
    if (!workspace) return;
    std::vector<core::Line> selection = workspace->selectionOfKind(style_.selectionKind);
    // selectionGiven tells "nothing sent yet" from "an empty list sent": a first empty selection
    // is still handed on once.
    if (view.selectionGiven && sameLines(selection, view.selection)) return;
    view.selectedLines->setLines(selection);
    view.selection = std::move(selection);
    view.selectionGiven = true;
}

void RobotLinesLayer::removeRobotObjects(FrontEnd* frontEnd)
{
    // Drops the view's own references; what holdObject was given is left to the base class.
    views_.erase(frontEnd);
    LayerBase::removeRobotObjects(frontEnd);
}

void RobotLinesLayer::clearObjects()
{
    views_.clear();
    LayerBase::clearObjects();
}

} // namespace vemo::kairon::pilot_deck
