// One cell of a peer-log table. Its text and level are two fields, and its
// colour, centring and level role follow from them, so filling, re-filtering
// and recycling big tables neither allocates nor searches a role list per cell.
// A value stored through setData wins over the fields. GUI thread.
#pragma once

#include <QTableWidgetItem>

namespace vemo::kairon::pilot_deck::log_view {

class PeerLogItem : public QTableWidgetItem {
public:
    static constexpr int Type = QTableWidgetItem::UserType + 1;

    // The level column is centred and holds the level as its user role.
    PeerLogItem(bool levelColumn, int level, QString&& text);

    // Only for an item in no table, which tells no table about it.
    void reuse(bool levelColumn, int level, QString&& text);
    // False once setData stored anything, which a reuse would carry over.
    bool reusable() const { return !stored_; }

    QVariant data(int role) const override;
    void setData(int role, const QVariant& value) override;
    QTableWidgetItem* clone() const override;

protected:
    PeerLogItem(int type, int level);
    virtual QString shownText() const { return text_; }

private:
    int level_;
    bool levelColumn_ = false;
    bool stored_ = false;
    QString text_;
};

} // namespace vemo::kairon::pilot_deck::log_view
