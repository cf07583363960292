// The 2D map editor's view of one area kind: the areas of the usage with their
// derived sills or margins, the selection outlined in purple over each fill,
// scheduling points with their names and, for restricted areas, id labels. The
// geometry is built in update and setSelectedAreas; paint only sets pens and
// draws. Pen widths come from the view scale at construction and keep their
// pixel width when the editor zooms. Creating from a line and editing run the
// kind's dialog through the prompt runner. GUI thread.
//   class ForbiddenAreaPainter : public AreaPainter<addForbiddenAreaDlg> { ... };
#pragma once

#include "core/line.h"
#include "features/artifact_provider/artifact_usage.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workspace/i_map_editor_view.h"
#include "host_api/workspace/i_rectange_area_layer_editor.h"

#include <boost/shared_ptr.hpp>
#include <QBrush>
#include <QDialog>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck {

// Colours are (red, green, blue, alpha).
struct AreaPenValues {
    QColor pen;
    double widthMetres;
    QColor brush;
};

enum class AreaPainterExtras { none, restrictedPoints, elevatorSillsAndPoints, escapeMargins };

struct AreaPainterValues {
    features::artifact_provider::ArtifactUsage usage;
    AreaPainterExtras extras;
    AreaPenValues areas;
    // Front sills or escape margins; unused by the kinds without.
    AreaPenValues derived;
    // Rear sills.
    AreaPenValues rear;
    AreaPenValues points;
};

const QColor areaSelectionColour(170, 50, 170, 255);

class AreaPainterBase : public IRectangeAreaLayerEditor {
public:
    void update(IRobotData* data) override;
    void paint(QPainter* painter) override;
    void setSelectedAreas(const std::vector<RectangleArea>& areas) override;

protected:
    AreaPainterBase(boost::shared_ptr<IMapEditorView> view, const AreaPainterValues& values);

private:
    struct Style {
        QPen pen;
        QPen selectionPen;
        QBrush brush;
    };
    // One per kind of polygon: areas, front sills or margins, rear sills.
    struct Polygons {
        std::vector<QPolygonF> shown;
        std::vector<QPolygonF> selected;
    };
    struct Label {
        QString text;
        QPointF at;
    };
    using NamedPoints = std::vector<std::pair<QString, QPointF>>;

    Style styleOf(const AreaPenValues& values) const;
    void addPolygons(const RectangleArea& area, bool selected);
    void paintText(QPainter& painter, const QPointF& at, const QString& text) const;

    const boost::shared_ptr<IMapEditorView> view_;
    const AreaPainterValues& values_;
    const Style styles_[3];
    const Style points_;
    Polygons polygons_[3];
    // Restricted: one per area, in area order, each painted after its polygon.
    std::vector<Label> labels_;
    std::vector<NamedPoints> pointSets_;
};

// Runs one Dialog per call; accepted, it fills the area.
template <class Dialog>
class AreaPainter : public AreaPainterBase {
public:
    // Needs no painter: the Draw commands call it directly.
    static bool areaFromLine(const core::Line& line, RectangleArea* out)
    {
        if (line.startX == line.endX && line.startY == line.endY)
            return false;
        Dialog dialog;
        dialog.setStartEnd({line.startX, line.startY}, {line.endX, line.endY});
        if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted)
            return false;
        dialog.applyToArea(*out);
        return true;
    }

    bool createAreaFromLine(const core::Line& line, RectangleArea* out) override { return areaFromLine(line, out); }
    bool editArea(RectangleArea* area) override
    {
        Dialog dialog;
        dialog.loadArea(*area);
        if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted)
            return false;
        dialog.applyToArea(*area);
        return true;
    }

protected:
    using AreaPainterBase::AreaPainterBase;
};

} // namespace vemo::kairon::pilot_deck
