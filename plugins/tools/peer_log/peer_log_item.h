// One cell of a peer-log table. Its text and level are two fields, and its
// colour, centring and level role follow from them, so filling, re-filtering
// and recycling big tables neither allocates nor searches a role list per cell.
// A value stored through setData wins over the fields. GUI thread.
#pragma once

#include <QTableWidgetItem>

namespace vemo::kairon::pilot_deck::log_view {

class PeerLogItem : public QTableWidgetItem {
public:
    // The level column is centred and holds the level as its user role.
    PeerLogItem(bool levelColumn, int level, QString text);

    // Only for an item in no table, which tells no table about it.
    void reuse(bool levelColumn, int level, QString text);
    // False once setData stored anything, which a reuse would carry over.
    bool reusable() const { return !stored_; }
    int level() const { return level_; }
    const QString& cellText() const { return text_; }

    QVariant data(int role) const override;
    void setData(int role, const QVariant& value) override;
    QTableWidgetItem* clone() const override;

private:
    QString text_;
    int level_;
    bool levelColumn_;
    bool stored_ = false;
};

} // namespace vemo::kairon::pilot_deck::log_view
