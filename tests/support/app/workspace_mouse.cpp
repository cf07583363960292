/*
 * Turns test calls into Qt mouse events and passes them to the workspace that mouseTarget()
 * supplies. The helper here fills in the event; each method picks the type and the button state
 * that goes with it, and returns what the dispatch returned.
 */
#include "workspace_mouse.h"

#include "host_api/workspace/i_workspace.h"

#include <QMouseEvent>

namespace vemo::kairon::pilot_deck::test {

namespace {

QMouseEvent mouseEvent(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at,
                       Qt::KeyboardModifiers modifiers)
{
    return QMouseEvent(type, QPointF{at}, button, held, modifiers);
}

} // namespace

bool WorkspaceMouse::press(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers)
{
    return mouseTarget().dispatchMousePress(mouseEvent(QEvent::MouseButtonPress, button, button, at, modifiers));
}

bool WorkspaceMouse::release(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers)
{
    // Qt's held buttons describe the state after the event, so a release leaves out its own button
    // while a press includes it.
    return mouseTarget().dispatchMouseRelease(
        mouseEvent(QEvent::MouseButtonRelease, button, Qt::NoButton, at, modifiers));
}

bool WorkspaceMouse::move(QPoint to, Qt::MouseButtons held)
{
    return mouseTarget().dispatchMouseMove(mouseEvent(QEvent::MouseMove, Qt::NoButton, held, to, Qt::NoModifier));
}

bool WorkspaceMouse::click(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers)
{
    // Only the release's result is reported.
    press(button, at, modifiers);
    return release(button, at, modifiers);
}

} // namespace vemo::kairon::pilot_deck::test
