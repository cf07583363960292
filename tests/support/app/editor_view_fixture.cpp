/*
 * Puts the map editor canvas on a running service and lets a test sample what it paints. The
 * service is added to the context and started while view is being constructed, which works because
 * context and service are declared ahead of view. pixelOf says where to sample an image from
 * render, and nearColour judges the sample.
 */
#include "support/app/editor_view_fixture.h"

#include <cstdlib>

namespace vemo::kairon::pilot_deck::test {

namespace {

boost::shared_ptr<MapEditorViewService> started(context::ApplicationContext& context,
                                                boost::shared_ptr<MapEditorViewService> service)
{
    context.addService(service);
    context.startAllServices();
    return service;
}

} // namespace

EditorViewFixture::EditorViewFixture() : view(nullptr, started(context, service))
{
    // Shown off screen, so that resizes reach the canvas at once.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(400, 300);
    view.show();
}

// Shuts the view down while its service still runs. The members go only after this body, view
// first and context last.
EditorViewFixture::~EditorViewFixture()
{
    view.shutdown();
    context.stopAllServices();
}

QImage EditorViewFixture::render()
{
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QPoint EditorViewFixture::pixelOf(double x, double y)
{
    QPointF out;
    const float in[2] = {static_cast<float>(x), static_cast<float>(y)};
    view.mapToScreen(out, in);
    return out.toPoint();
}

bool nearColour(QRgb actual, QColor expected, int tolerance)
{
    return std::abs(qRed(actual) - expected.red()) <= tolerance
        && std::abs(qGreen(actual) - expected.green()) <= tolerance
        && std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

} // namespace vemo::kairon::pilot_deck::test
