// The map editor canvas of a test: a started map-editor view service of the
// test's own context, an edited data model and a 400 × 300 canvas on it at
// rest (zoom 0, centre (0, 0)). Renders into a white image for pixel samples.
// GUI thread.
#pragma once

#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "views/nrvn_map_editor_map_view.h"
#include "workspace/map_editor_view_service.h"

#include <QImage>

namespace vemo::kairon::pilot_deck::test {

struct EditorViewFixture {
    EditorViewFixture();
    ~EditorViewFixture();

    // Paints the canvas as it stands into a white image of its size.
    QImage render();
    // The widget pixel of a map point.
    QPoint pixelOf(double x, double y);

    context::ApplicationContext context;
    boost::shared_ptr<MapEditorViewService> service = MapEditorViewService::create();
    std::shared_ptr<NrvnRobotClientDataModel> model = NrvnRobotClientDataModel::create();
    robot_platforms::kairon::gui::NrvnMapEditorMapView view;
};

// Channel by channel within tolerance.
bool nearColour(QRgb actual, QColor expected, int tolerance = 3);

} // namespace vemo::kairon::pilot_deck::test
