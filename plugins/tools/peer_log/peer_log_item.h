// One cell of a peer-log table. Its text and level are two fields, and its
// colour, centring and level role follow from them, so filling, re-filtering
// and recycling big tables neither allocates nor searches a role list per cell.
// A message of a loaded file stays UTF-8 in the file's bytes until it is shown.
// A value stored through setData wins over the fields. GUI thread.
#pragma once

#include <QByteArray>
#include <QTableWidgetItem>

namespace vemo::kairon::pilot_deck::log_view {

class PeerLogItem : public QTableWidgetItem {
public:
    static constexpr int Type = QTableWidgetItem::UserType + 1;

    // The level column is centred and holds the level as its user role.
    PeerLogItem(bool levelColumn, int level, QString&& text);
    // A message cell showing size bytes of file from at on.
    PeerLogItem(int level, const QByteArray& file, int at, int size);

    // Only for an item in no table, which tells no table about it.
    void reuse(bool levelColumn, int level, QString&& text);
    // False once setData stored anything, which a reuse would carry over.
    bool reusable() const { return !stored_; }

    QVariant data(int role) const override;
    void setData(int role, const QVariant& value) override;
    QTableWidgetItem* clone() const override;

private:
    int level_;
    bool levelColumn_;
    bool stored_ = false;
    QString text_;
    QByteArray file_;
    int at_ = 0;
    int size_ = 0;
};

} // namespace vemo::kairon::pilot_deck::log_view
