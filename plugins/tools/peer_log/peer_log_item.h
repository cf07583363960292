// One cell of a peer-log table. Its text and level are two fields, and its
// colour and, in the level column, centring and level role follow from them,
// so filling, re-filtering and recycling big tables neither allocates nor
// searches a role list per cell. A value stored through setData wins over the
// fields. GUI thread.
#pragma once

#include <QTableWidgetItem>

namespace vemo::kairon::pilot_deck::log_view {

class PeerLogItem : public QTableWidgetItem {
public:
    // The source and message columns, and the level column. The column is in
    // the type rather than a field: a big file has millions of cells.
    static constexpr int TextType = QTableWidgetItem::UserType + 1;
    static constexpr int LevelType = QTableWidgetItem::UserType + 2;

    PeerLogItem(int type, int level, QString&& text);

    // Only for an item in no table, which tells no table about it. Whatever
    // setData stored goes, and the flags are the defaults again.
    void reuse(int level, QString&& text);

    QVariant data(int role) const override;
    QTableWidgetItem* clone() const override;

protected:
    PeerLogItem(int type, int level);
    virtual QString shownText() const { return text_; }

private:
    int level_;
    QString text_;
};

} // namespace vemo::kairon::pilot_deck::log_view
