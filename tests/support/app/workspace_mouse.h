// The mouse over a workspace's map view, for tests that drive workmodes: each
// call builds the toolkit event the map view hands on and dispatches it to the
// host's workspace (the application's or the fake). GUI thread.
#pragma once

#include <QPoint>
#include <qnamespace.h>

namespace vemo::kairon::pilot_deck {
class IWorkspace;
}

namespace vemo::kairon::pilot_deck::test {

class WorkspaceMouse {
public:
    virtual ~WorkspaceMouse() = default;

    bool press(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool release(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // held: the buttons the toolkit reports; the workspace keeps its own account.
    bool move(QPoint to, Qt::MouseButtons held = Qt::NoButton);
    // A press and a release at one pixel.
    bool click(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

protected:
    virtual IWorkspace& mouseTarget() = 0;
};

} // namespace vemo::kairon::pilot_deck::test
