// The account's place at the right end of the top bar: the account name (or
// "Offline Mode") and a small triangle; a click on either asks the top menu
// it sits in (the nearest IAccountInfoToggle among its parents) to show or
// hide the account panel. Offline, the triangle is hidden and
// the name opens nothing. Mouse events on the widget's empty area go on to the
// parent's child under it. GUI thread.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace vemo::kairon::pilot_deck {

class NrvnClickedLabel;

// A push button with the pointing hand while the mouse is over it.
class NrvnPointingHandButton : public QPushButton {
    Q_OBJECT
public:
    explicit NrvnPointingHandButton(const QString& text, QWidget* parent = nullptr);
};

class NrvnAccountWidget : public QWidget {
    Q_OBJECT
public:
    explicit NrvnAccountWidget(const QString& name, QWidget* parent = nullptr);

    // Empty: "Offline Mode", and the panel can no longer be opened; a later
    // name is shown but does not make it reachable again.
    void setAccountName(const QString& name);
    QString accountName() const { return accountName_; }

public slots:
    void onBtnTriangleClicked();
    void onLblAccountNameClicked(vemo::kairon::pilot_deck::NrvnClickedLabel* label);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void toggleAccountInfo();
    // Posts a copy of the event to the parent's child under it.
    void passOn(QMouseEvent* event);

    QString accountName_;
    NrvnClickedLabel* lblAccountName_ = nullptr;
    NrvnPointingHandButton* btnTriangle_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
