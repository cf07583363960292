// Where a secondary window opens (the map editors, the health form, the
// plug-ins' tool windows): centred over the window it belongs to, then moved
// to lie inside the available geometry of that window's screen, keeping its
// own size unless the screen is smaller. The host and the plug-ins place
// their windows through it before showing them; the main window fits its
// saved size to its screen and keeps it there through it, as the program does
// with every window and dialog it shows. GUI thread.
#pragma once

#include <QRect>
#include <QSize>

#include <memory>

class QCoreApplication;
class QObject;
class QWidget;

namespace vemo::kairon::pilot_deck {

// The frame of a window whose frame is frameSize, centred over anchorFrame
// and moved to fit available; as large as available at most.
// 1265 x 630 over (0, 0, 1024, 798) in (0, 0, 1280, 1024) => (0, 84, 1265, 630).
QRect placedFrame(const QSize& frameSize, const QRect& anchorFrame, const QRect& available);

// Sizes and moves window over anchor's window on anchor's screen (null:
// centred on the primary screen); a smaller screen shrinks it, its least
// size with it. The window manager's frame is not known before a window is
// first shown: the anchor's own frame stands for it.
void placeSecondaryWindow(QWidget& window, const QWidget* anchor);

// The parent a box or panel asked for over parent opens on: parent itself
// while its window is shown; otherwise (none, or one whose window is hidden or
// closed, which would place it at the screen's corner) the window the operator
// is in: the active modal one, the active one, else a shown main window; null
// when no window is shown.
QWidget* shownOwner(QWidget* parent);

// Makes window, from its next show, the transient of owner's window, which the
// window manager then keeps it above, whatever window its parent lies in: a
// dialog made without a parent, or in a window that closed since, is otherwise
// kept above none of ours. Nothing for a null owner or one in window itself.
void makeTransientFor(QWidget& window, const QWidget* owner);

// Shrinks the window, its least size with it, and moves it the least, so that
// its frame lies inside the available geometry of its screen; a window that
// fits stays as it is. Once shown, the window manager's frame counts too.
void fitOnScreen(QWidget& window);

// Fits the window on its screen as fitOnScreen does each time the window
// manager's frame around it changes and the framed window is larger than the
// screen, first of all when the manager frames the shown window: the frame is
// known only then, and a least size that fits the screen without it (1024 x
// 768 on a 1024 x 768 screen) gives way to it, so the window can be maximised
// too. One that fits, and a maximised or full-screen one, is left where the
// manager put it. Once for a window: a second call adds nothing.
void keepOnScreen(QWidget& window);

// While it lives, every window and dialog the application shows is fitted on
// its screen when it is shown and kept there as keepOnScreen does: the
// plug-ins' windows, the host's dialogs and Qt's own boxes alike. One that lies
// on the screen is left where Qt and the window manager put it.
class EveryWindowKeptOnScreen {
public:
    explicit EveryWindowKeptOnScreen(QCoreApplication& application);
    ~EveryWindowKeptOnScreen();
    EveryWindowKeptOnScreen(const EveryWindowKeptOnScreen&) = delete;
    EveryWindowKeptOnScreen& operator=(const EveryWindowKeptOnScreen&) = delete;

private:
    std::unique_ptr<QObject> watch_;
};

} // namespace vemo::kairon::pilot_deck
