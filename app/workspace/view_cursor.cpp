/*
 * Translates between workspace cursor values and Qt shapes through one table that is searched in
 * both directions. Setting handles Cross before the table, since that value uses the pixmap loaded
 * by the constructor; reading asks the widget itself, so a cursor set elsewhere is seen too.
 */
#include "workspace/view_cursor.h"

#include <QCursor>
#include <QWidget>

#include <array>
#include <utility>

namespace vemo::kairon::pilot_deck {

namespace {

// Each value with its Qt shape.
constexpr std::array<std::pair<WorkspaceCursor, Qt::CursorShape>, 18> shapes{{
    {WorkspaceCursor::Arrow, Qt::ArrowCursor},
    {WorkspaceCursor::UpArrow, Qt::UpArrowCursor},
    // Only read back: the Cross value sets the pixmap.
    {WorkspaceCursor::Cross, Qt::CrossCursor},
    {WorkspaceCursor::IBeam, Qt::IBeamCursor},
    {WorkspaceCursor::Wait, Qt::WaitCursor},
    {WorkspaceCursor::Busy, Qt::BusyCursor},
    {WorkspaceCursor::Forbidden, Qt::ForbiddenCursor},
    {WorkspaceCursor::PointingHand, Qt::PointingHandCursor},
    {WorkspaceCursor::WhatsThis, Qt::WhatsThisCursor},
    {WorkspaceCursor::SizeVer, Qt::SizeVerCursor},
    {WorkspaceCursor::SizeHor, Qt::SizeHorCursor},
    {WorkspaceCursor::SizeBDiag, Qt::SizeBDiagCursor},
    {WorkspaceCursor::SizeFDiag, Qt::SizeFDiagCursor},
    {WorkspaceCursor::SizeAll, Qt::SizeAllCursor},
    {WorkspaceCursor::SplitV, Qt::SplitVCursor},
    {WorkspaceCursor::SplitH, Qt::SplitHCursor},
    {WorkspaceCursor::OpenHand, Qt::OpenHandCursor},
    {WorkspaceCursor::ClosedHand, Qt::ClosedHandCursor},
}};

} // namespace

ViewCursor::ViewCursor() : cross_(QStringLiteral(":/NrvnPilotDeck/res/CrossCursor.png")) {}

void ViewCursor::set(QWidget& widget, WorkspaceCursor cursor) const
{
    if (cursor == WorkspaceCursor::Cross) {
        // Hot spot -1, -1: the image centre.
        widget.setCursor(QCursor(cross_));
        return;
    }
    // No two entries share a value or a shape, so the first match is the only one in either
    // direction. A new entry has to keep that, and the array's size has to grow with it.
    for (const auto& entry : shapes) {
        if (entry.first == cursor) {
            widget.setCursor(entry.second);
            return;
        }
    }
    widget.setCursor(Qt::ArrowCursor);
}

WorkspaceCursor ViewCursor::of(const QWidget& widget)
{
    // A pixmap cursor reports Qt::BitmapCursor, which the table lacks, so the search falls through
    // to Arrow.
    const Qt::CursorShape shape = widget.cursor().shape();
    for (const auto& entry : shapes) {
        if (entry.second == shape) return entry.first;
    }
    return WorkspaceCursor::Arrow;
}

} // namespace vemo::kairon::pilot_deck
