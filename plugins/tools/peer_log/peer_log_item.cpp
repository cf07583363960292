#include "tools/peer_log/peer_log_item.h"

#include "tools/peer_log/peer_log_levels.h"

#include <utility>

namespace vemo::kairon::pilot_deck::log_view {

PeerLogItem::PeerLogItem(bool levelColumn, int level, QString&& text)
    : QTableWidgetItem(Type), level_(level), levelColumn_(levelColumn), text_(std::move(text))
{
}

PeerLogItem::PeerLogItem(int type, int level) : QTableWidgetItem(type), level_(level) {}

void PeerLogItem::reuse(bool levelColumn, int level, QString&& text)
{
    levelColumn_ = levelColumn;
    level_ = level;
    text_ = std::move(text);
}

QVariant PeerLogItem::data(int role) const
{
    if (stored_) {
        QVariant value = QTableWidgetItem::data(role);
        if (value.isValid()) return value;
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return shownText();
    case Qt::ForegroundRole:
        return peerLogLevelBrush(level_);
    case Qt::TextAlignmentRole:
        return levelColumn_ ? QVariant(static_cast<int>(Qt::AlignCenter)) : QVariant();
    case Qt::UserRole:
        return levelColumn_ ? QVariant(level_) : QVariant();
    default:
        return {};
    }
}

void PeerLogItem::setData(int role, const QVariant& value)
{
    stored_ = true;
    QTableWidgetItem::setData(role, value);
}

QTableWidgetItem* PeerLogItem::clone() const
{
    return new PeerLogItem(*this);
}

} // namespace vemo::kairon::pilot_deck::log_view
