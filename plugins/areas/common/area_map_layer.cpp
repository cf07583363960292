/*
 * Keeps an area layer's view objects in step with the robot's areas and the workspace, and paints
 * named points over them. attachWith turns the kind's role table into layer objects and leaves one
 * entry in roles_ for each object made; updateWith then fills the entries of the front end it is
 * called for, so it has nothing to fill before attachWith has run. paintWith draws from overlay_,
 * a cache that buildOverlay refills when overlayData_ differs from the robot data at hand.
 * updateWith resets that pointer when the areas change, as do removing and clearing objects.
 */
#include "areas/common/area_map_layer.h"

#include "areas/common/area_geometry.h"
#include "areas/common/area_metadata.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/layers/i_layer2d_painter.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/workspace/i_workspace.h"

#include <QObject>

#include <boost/optional.hpp>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

namespace {

using features::artifact_provider::RectangleArea;
using Areas = std::vector<RectangleArea>;

constexpr uint32_t labelText = 0xff000000;
constexpr uint32_t labelBackground = 0x66999999;
constexpr uint32_t labelFrame = 0xff000000;

// Runs once, while the layer is constructed, so the name handed to the base is in the language
// active at that moment.
std::string layerName(const AreaLayerValues& values)
{
    return values.translatedName ? QObject::tr(values.name).toStdString() : values.name;
}

// Separates roles fed from the robot's areas from those fed by the workspace. A new contents value
// falls to false and is treated as a selection role unless it is listed here.
bool showsAllAreas(AreaRoleContents contents)
{
    switch (contents) {
    case AreaRoleContents::areas:
    case AreaRoleContents::frontSills:
    case AreaRoleContents::rearSills:
    case AreaRoleContents::margins: return true;
    default: return false;
    }
}

// What the roles show of one set of areas. Each derived set is made once
// however many roles show it, and the areas themselves are never copied.
class RoleContents {
public:
    // Holds a reference only, so the vector must outlive this object and stay unchanged once a
    // derived set has been made.
    explicit RoleContents(const Areas& areas) : areas_(areas) {}

    // The returned reference points into this object or into the caller's vector and ends with
    // them. A plain and a selected role share a case because the caller picks the set of areas by
    // choosing the instance.
    const Areas& of(AreaRoleContents contents)
    {
        switch (contents) {
        case AreaRoleContents::frontSills:
        case AreaRoleContents::selectedFrontSills: return sills().front;
        case AreaRoleContents::rearSills:
        case AreaRoleContents::selectedRearSills: return sills().rear;
        case AreaRoleContents::margins:
        case AreaRoleContents::selectedMargins: return margins();
        default: return areas_;
        }
    }

private:
    struct Sills {
        Areas front;
        Areas rear;
    };

    const Sills& sills()
    {
        if (!sills_) {
            // Engaged before the loop, so a set that turns out empty also counts as made and is
            // not computed again for the next role.
            sills_.emplace();
            sills_->front.reserve(areas_.size());
            sills_->rear.reserve(areas_.size());
            for (const auto& area : areas_) {
                ElevatorSills made = elevatorSills(area);
                // Either sill can be absent, so front and rear may be shorter than areas_ and
                // their indices need not match it: three areas of which one lacks a rear sill give
                // a rear list of two.
                if (made.front)
                    sills_->front.push_back(std::move(*made.front));
                if (made.rear)
                    sills_->rear.push_back(std::move(*made.rear));
            }
        }
        return *sills_;
    }

    const Areas& margins()
    {
        if (!margins_) {
            margins_.emplace();
            margins_->reserve(areas_.size());
            for (const auto& area : areas_) {
                if (auto made = escapeMargin(area))
                    margins_->push_back(std::move(*made));
            }
        }
        return *margins_;
    }

    const Areas& areas_;
    boost::optional<Sills> sills_;
    boost::optional<Areas> margins_;
};

} // namespace

// layerName gets the parameter because values_ is not bound until the base is constructed. The
// table is kept by reference and must outlive the layer.
AreaMapLayerBase::AreaMapLayerBase(const AreaLayerValues& values)
    : LayerBase(values.id, layerName(values), true), values_(values)
{
}

void AreaMapLayerBase::attachWith(ILayerManager* manager, const std::string& pluginDirectory, FrontEnd* frontEnd)
{
    if (!manager)
        return;
    if (values_.overlay == AreaOverlay::restrictedPoints) {
        icon_ = manager->createLayer2dImage(
            QString::fromStdString(pluginDirectory + "/res/images/icons/SchedulingPoint.png").toStdWString());
    } else if (values_.overlay == AreaOverlay::elevatorPoints) {
        labelBox_ = {32, 32};
        icon_ = manager->createLayer2dImage(L":/Elevator/res/WaitingPoints.png");
        font_ = manager->createLayer2dFont(L"Segoe UI", 9.0);
    }
    if (icon_)
        iconSize_ = icon_->size();
    // The drawn line is made first whatever its place among the held objects.
    boost::shared_ptr<ILineLayerObject> line;
    // Every drawn-line row shares this one object; a table without such a row creates none.
    if (std::any_of(values_.roles.begin(), values_.roles.end(),
                    [](const AreaLayerRole& role) { return role.contents == AreaRoleContents::drawnLine; }))
        line = manager->createLine3DObject(frontEnd, drawnLineColour, 0.05f, 0.015f);
    std::vector<RoleObject> made;
    for (const AreaLayerRole& role : values_.roles) {
        // Points into the table's own vector, so the roles must not be added to or reordered while
        // the layer lives.
        RoleObject object{frontEnd, &role, nullptr, nullptr};
        if (role.contents == AreaRoleContents::drawnLine)
            object.line = line;
        else
            object.areas = manager->createRectangleAreaMapObject(
                frontEnd, {areaObjectHeight, role.fill, role.edgeHalfHeight, role.edgeHalfWidth, role.edgeColour});
        made.push_back(object);
    }
    for (const RoleObject& object : made) {
        const boost::shared_ptr<ILayerObject> held =
            object.line ? boost::shared_ptr<ILayerObject>(object.line) : boost::shared_ptr<ILayerObject>(object.areas);
        // Objects the manager did not deliver get no entry, which is why updateWith can use line
        // or areas without a null test.
        if (!held)
            continue;
        holdObject(held);
        roles_.push_back(object);
    }
}

void AreaMapLayerBase::updateWith(IRobotData* data, IWorkspace* workspace, FrontEnd* frontEnd)
{
    // Only roles showing all areas count: fresh is never reset on selection and line roles, so
    // counting them would fetch the areas in every frame.
    const bool anyFresh = std::any_of(roles_.begin(), roles_.end(), [frontEnd](const RoleObject& object) {
        return object.frontEnd == frontEnd && object.fresh && showsAllAreas(object.role->contents);
    });
    const bool fetch = data && (anyFresh || data->isRectangleAreasChanged());
    // The overlay is shared by all views, so a change seen through any of them makes the next
    // paint rebuild it.
    if (data && data->isRectangleAreasChanged())
        overlayData_ = nullptr;
    Areas areas;
    // Without a fetch this list stays empty, and the fetch test in the loop keeps it from wiping
    // rectangles already shown.
    if (fetch)
        areas = data->getRectangleAreas(int(values_.usage));
    const bool keepSelection = !workspace && values_.keepsSelectionWithoutWorkspace;
    Areas selected;
    if (workspace)
        workspace->areaItemsOfKind(int(values_.usage), selected);
    std::vector<core::Line> lines;
    if (workspace)
        lines = workspace->selectionOfKind(0);

    // Cheap even when nothing was fetched, since sills and margins are derived only when a role
    // asks for them.
    RoleContents all(areas);
    RoleContents chosen(selected);
    for (RoleObject& object : roles_) {
        if (object.frontEnd != frontEnd)
            continue;
        const AreaRoleContents contents = object.role->contents;
        if (object.line) {
            // Without a workspace the line object keeps the last lines it was given.
            if (workspace) {
                object.line->setColor(drawnLineColour);
                object.line->setLines(lines);
            }
        } else if (showsAllAreas(contents)) {
            if (fetch) {
                object.areas->setAreas(all.of(contents));
                object.fresh = false;
            }
        } else if (!keepSelection) {
            // With no workspace the selection is empty, so this call is also what clears the
            // highlight.
            object.areas->setAreas(chosen.of(contents));
        }
    }
}

void AreaMapLayerBase::buildOverlay(IRobotData& data)
{
    overlay_.clear();
    const auto addPoints = [this](const std::vector<NamedPoint>& points) {
        for (const NamedPoint& point : points)
            overlay_.push_back({false, {point.point.x(), point.point.y()}, overlayLabel(point.name)});
    };
    for (const RectangleArea& area : data.getRectangleAreas(int(values_.usage))) {
        if (values_.overlay == AreaOverlay::restrictedPoints) {
            addPoints(restrictedSchedulingPoints(area));
            continue;
        }
        const auto id = area.metadata.find(area_keys::elevatorId);
        // An elevator without an id is skipped whole: neither a label nor its scheduling points
        // are painted.
        if (id == area.metadata.end())
            continue;
        overlay_.push_back({true,
                            {(area.rect.startX + area.rect.endX) / 2, (area.rect.startY + area.rect.endY) / 2},
                            overlayLabel(id->second)});
        if (const auto points = elevatorSchedulingPoints(area)) {
            addPoints(points->front);
            addPoints(points->rear);
        }
    }
    overlayData_ = &data;
}

void AreaMapLayerBase::paintWith(IRobotData* data, IWorkspace* workspace, ILayer2dPainter* painter)
{
    if (values_.overlay == AreaOverlay::none || !data || !workspace || !painter)
        return;
    // The restricted points show even while the layer is hidden.
    if (values_.overlay == AreaOverlay::elevatorPoints && !isVisible())
        return;
    // Compared by address only, so whatever changes the areas behind the same pointer has to reset
    // overlayData_.
    if (overlayData_ != data)
        buildOverlay(*data);
    for (const OverlayItem& item : overlay_) {
        if (item.elevatorId)
            paintElevatorId(*workspace, *painter, item);
        else
            paintPoint(*workspace, *painter, item);
    }
}

void AreaMapLayerBase::paintElevatorId(IWorkspace& workspace, ILayer2dPainter& painter, const OverlayItem& item)
{
    QPoint screen;
    if (!workspace.mapToScreen(item.at, screen))
        return;
    // The box stands on the point, centred: for a 32 by 32 box and a point at (100, 80) it starts
    // at (84, 48), and the text goes to (118, 48). The box itself is not drawn.
    const Layer2dRect box{screen.x() - labelBox_.width / 2, screen.y() - labelBox_.height, labelBox_.width,
                          labelBox_.height};
    painter.drawText({box.x + box.width + 2, box.y}, item.label, font_, labelText, labelBackground, labelFrame);
}

void AreaMapLayerBase::paintPoint(IWorkspace& workspace, ILayer2dPainter& painter, const OverlayItem& item)
{
    QPoint screen;
    if (!workspace.mapToScreen(item.at, screen))
        return;
    const int w = iconSize_.width;
    const int h = iconSize_.height;
    // The icon's bottom centre sits on the point. At (100, 80) a 25 by 32 icon starts at (88, 48)
    // and its text at (115, 48); subtracting w / 2 and adding w keeps the gap at 2 for odd widths
    // too.
    painter.drawImage({screen.x() - w / 2, screen.y() - h, w, h}, icon_);
    // The restricted layer has no font of its own: the painter keeps its current one.
    painter.drawText({screen.x() - w / 2 + w + 2, screen.y() - h}, item.label, font_, labelText, labelBackground,
                     labelFrame);
}

void AreaMapLayerBase::removeRobotObjects(FrontEnd* frontEnd)
{
    LayerBase::removeRobotObjects(frontEnd);
    roles_.erase(std::remove_if(roles_.begin(), roles_.end(),
                                [frontEnd](const RoleObject& object) { return object.frontEnd == frontEnd; }),
                 roles_.end());
    // A later robot's data could be allocated at the same address, and the pointer test in
    // paintWith would then accept the old points.
    overlayData_ = nullptr;
}

void AreaMapLayerBase::clearObjects()
{
    LayerBase::clearObjects();
    // Drops the layer's own references as well; otherwise the entries would keep the objects alive
    // after the base let go of them.
    roles_.clear();
    overlayData_ = nullptr;
}

} // namespace vemo::kairon::pilot_deck
