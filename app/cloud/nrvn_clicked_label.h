// A label that reports a click (mouse release) with itself and shows the
// pointing hand while the mouse is over it; carries one value for its owner.
// The login dialog, the account widgets and the plug-in list use it. GUI thread.
#pragma once

#include <QLabel>
#include <QVariant>

namespace vemo::kairon::pilot_deck {

class NrvnClickedLabel : public QLabel {
    Q_OBJECT
public:
    explicit NrvnClickedLabel(QWidget* parent = nullptr, const QString& text = QString());

    QVariant userData() const { return userData_; }
    void setUserData(const QVariant& data) { userData_ = data; }

signals:
    void clicked(NrvnClickedLabel* label);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QVariant userData_;
};

} // namespace vemo::kairon::pilot_deck
