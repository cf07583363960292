/*
 * Decodes a cell's slice of the file's bytes anew at each request for its text.
 */
#include "tools/peer_log/peer_log_file_item.h"

namespace vemo::kairon::pilot_deck::log_view {

PeerLogFileItem::PeerLogFileItem(int level, const QByteArray& file, int at, int size)
    : PeerLogItem(Type, level), file_(file), at_(at), size_(size)
{
}

QTableWidgetItem* PeerLogFileItem::clone() const
{
    // The copy shares the bytes too, as QByteArray counts references.
    return new PeerLogFileItem(*this);
}

QString PeerLogFileItem::shownText() const
{
    return QString::fromUtf8(file_.constData() + at_, size_);
}

} // namespace vemo::kairon::pilot_deck::log_view
