// The message cell of a loaded peer-log file: the message stays UTF-8 in the
// file's bytes, which every message cell of the file shares, and is decoded
// when shown. A file of millions of lines keeps no decoded copy. GUI thread.
#pragma once

#include "tools/peer_log/peer_log_item.h"

#include <QByteArray>

namespace vemo::kairon::pilot_deck::log_view {

class PeerLogFileItem : public PeerLogItem {
public:
    static constexpr int Type = PeerLogItem::LevelType + 1;

    // Shows size bytes of file from at on.
    PeerLogFileItem(int level, const QByteArray& file, int at, int size);

    QTableWidgetItem* clone() const override;

protected:
    QString shownText() const override;

private:
    QByteArray file_;
    int at_;
    int size_;
};

} // namespace vemo::kairon::pilot_deck::log_view
