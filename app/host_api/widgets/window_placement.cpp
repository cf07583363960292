#include "host_api/widgets/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace vemo::kairon::pilot_deck {
namespace {

QMargins windowFrameMargins(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Gives window the frame placed, its frame margins around it.
void applyFrame(QWidget& window, const QRect& placed, const QMargins& frame)
{
    const QSize size = placed.size().shrunkBy(frame);
    if (size != window.size()) {
        // Only a screen smaller than the window gets here.
        window.setMinimumSize(window.minimumSize().boundedTo(size));
        window.resize(size);
    }
    // A window's position is that of its frame, but for one shown and not yet
    // framed, whose position Qt gives to the window itself.
    const bool unframed = window.isVisible() && windowFrameMargins(window).isNull();
    window.move(placed.topLeft() + (unframed ? QPoint(frame.left(), frame.top()) : QPoint()));
}

} // namespace

QRect placedFrame(const QSize& frameSize, const QRect& anchorFrame, const QRect& available)
{
    QRect frame(QPoint(0, 0), frameSize.boundedTo(available.size()));
    frame.moveCenter(anchorFrame.center());
    if (frame.right() > available.right()) frame.moveRight(available.right());
    if (frame.bottom() > available.bottom()) frame.moveBottom(available.bottom());
    if (frame.left() < available.left()) frame.moveLeft(available.left());
    if (frame.top() < available.top()) frame.moveTop(available.top());
    return frame;
}

void placeSecondaryWindow(QWidget& window, const QWidget* anchor)
{
    const QWidget* over = anchor != nullptr ? anchor->window() : nullptr;
    QScreen* screen = over != nullptr ? over->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    // A frameless window gets no frame from the window manager.
    const bool framed = over != nullptr && !(window.windowFlags() & Qt::FramelessWindowHint);
    const QMargins frame = framed ? windowFrameMargins(*over) : QMargins();
    const QRect placed = placedFrame(window.size().grownBy(frame), over != nullptr ? over->frameGeometry() : available,
                                     available);
    applyFrame(window, placed, frame);
}

QWidget* shownOwner(QWidget* parent)
{
    if (parent != nullptr && parent->window()->isVisible()) return parent;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->isVisible() && qobject_cast<QMainWindow*>(window) != nullptr) return window;
    return nullptr;
}

namespace {

// Names the owner's window as the transient of its window at its first show,
// once Qt has made the native window and before the window is mapped, when
// the window manager reads it.
class TransientOnShow : public QObject {
public:
    TransientOnShow(QWidget& window, const QWidget& owner) : QObject(&window), window_(window), owner_(owner.window())
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show) {
            if (owner_ != nullptr && window_.windowHandle() != nullptr)
                window_.windowHandle()->setTransientParent(owner_->windowHandle());
            window_.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    QPointer<const QWidget> owner_;
};

} // namespace

void makeTransientFor(QWidget& window, const QWidget* owner)
{
    if (owner == nullptr || owner->window() == &window) return;
    // Qt names the parent's window only when it makes the native window. Not
    // made here through winId(): that makes every child of the window's parent
    // a native window of its own, which then takes the parent's clicks and focus.
    if (QWindow* handle = window.windowHandle()) {
        handle->setTransientParent(owner->window()->windowHandle());
        return;
    }
    new TransientOnShow(window, *owner);
}

void fitOnScreen(QWidget& window)
{
    QScreen* screen = window.screen();
    if (screen == nullptr) return;
    const QMargins frame = windowFrameMargins(window);
    const QRect outer = window.geometry().marginsAdded(frame);
    applyFrame(window, placedFrame(outer.size(), outer, screen->availableGeometry()), frame);
}

namespace {

// A window whose frame lies on its screen is left alone: moving it, even in
// place, would take its placing from Qt and the window manager.
void fitWhenOffScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (screen != nullptr &&
        !screen->availableGeometry().contains(window.geometry().marginsAdded(windowFrameMargins(window))))
        fitOnScreen(window);
}

// Fits a window larger than its screen once framed. One whose framed size fits
// is the window manager's to keep there: while the manager builds its frame,
// Qt reads the window's place as that inside the frame being built, the
// screen's corner, and a fit by that place sends it there.
void fitWhenLargerThanScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (screen == nullptr) return;
    const QSize framed = window.size().grownBy(windowFrameMargins(window));
    const QSize available = screen->availableGeometry().size();
    if (framed.width() > available.width() || framed.height() > available.height()) fitOnScreen(window);
}

// Fits its window on its screen whenever the frame around the window changes.
class FrameWatch : public QObject {
public:
    static constexpr const char* name = "frameWatch";

    explicit FrameWatch(QWidget& window) : QObject(&window), window_(window)
    {
        setObjectName(name);
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == &window_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)) {
            const QMargins frame = windowFrameMargins(window_);
            if (frame != frame_) {
                frame_ = frame;
                // A maximised or full-screen window is the window manager's to place.
                if (!(window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                    fitWhenLargerThanScreen(window_);
            }
        }
        return false;
    }

private:
    QWidget& window_;
    QMargins frame_;
};

// Keeps each window the application shows on its screen.
class ShownWindowWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto& widget = static_cast<QWidget&>(*watched);
        // Menus, tool tips and a combo box's list are placed by Qt beside what opened them.
        const Qt::WindowType type = widget.windowType();
        if (widget.isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
            keepOnScreen(widget);
            fitWhenOffScreen(widget);
        }
        return false;
    }
};

} // namespace

void keepOnScreen(QWidget& window)
{
    if (window.findChild<QObject*>(FrameWatch::name, Qt::FindDirectChildrenOnly) == nullptr) new FrameWatch(window);
}

EveryWindowKeptOnScreen::EveryWindowKeptOnScreen(QCoreApplication& application)
    : watch_(std::make_unique<ShownWindowWatch>())
{
    application.installEventFilter(watch_.get());
}

EveryWindowKeptOnScreen::~EveryWindowKeptOnScreen() = default;

} // namespace vemo::kairon::pilot_deck
