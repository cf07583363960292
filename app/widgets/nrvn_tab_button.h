// The close button on a workspace tab: a small icon that lights up under the
// mouse and remembers the page whose tab it closes. GUI thread.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>

class QTabWidget;

namespace vemo::kairon::pilot_deck {

class NrvnTabButton : public QPushButton {
    Q_OBJECT

public:
    // The page is the button's first parent, until the tab bar takes it.
    NrvnTabButton(QString normalIcon, QString hoverIcon, QWidget* page);

    // Null once the page is gone.
    QWidget* page() const { return page_; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showIcon(const QString& path);

    const QString normalIcon_;
    const QString hoverIcon_;
    QPointer<QWidget> page_;
};

// A new button on the right of the page's tab; null when the page is no tab there.
NrvnTabButton* addTabCloseButton(QTabWidget* tabs, const QString& normalIcon, const QString& hoverIcon, QWidget* page);

} // namespace vemo::kairon::pilot_deck
