/*
 * Computes a cell's colour, alignment and text on request from its level and text, after asking
 * the base class for a stored value. Subclasses replace only shownText().
 */
#include "tools/peer_log/peer_log_item.h"

#include "tools/peer_log/peer_log_levels.h"

#include <utility>

namespace vemo::kairon::pilot_deck::log_view {

PeerLogItem::PeerLogItem(int type, int level, QString&& text)
    : QTableWidgetItem(type), level_(level), text_(std::move(text))
{
}

PeerLogItem::PeerLogItem(int type, int level) : QTableWidgetItem(type), level_(level) {}

void PeerLogItem::reuse(int level, QString&& text)
{
    // Assigning an item copies its stored values and flags, not its type.
    static const QTableWidgetItem fresh;
    // The base assignment leaves level_ and text_ alone, so both are set afterwards.
    QTableWidgetItem::operator=(fresh);
    level_ = level;
    text_ = std::move(text);
}

QVariant PeerLogItem::data(int role) const
{
    QVariant stored = QTableWidgetItem::data(role);
    if (stored.isValid()) return stored;
    const bool levelColumn = type() == LevelType;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Asked for only in these two roles, so a subclass that decodes its text does no work for
        // colours or alignment.
        return shownText();
    case Qt::ForegroundRole:
        return peerLogLevelBrush(level_);
    case Qt::TextAlignmentRole:
        return levelColumn ? QVariant(static_cast<int>(Qt::AlignCenter)) : QVariant();
    case Qt::UserRole:
        // Other columns give an invalid value here, even though they hold the level for their
        // colour.
        return levelColumn ? QVariant(level_) : QVariant();
    default:
        return {};
    }
}

QTableWidgetItem* PeerLogItem::clone() const
{
    return new PeerLogItem(*this);
}

} // namespace vemo::kairon::pilot_deck::log_view
