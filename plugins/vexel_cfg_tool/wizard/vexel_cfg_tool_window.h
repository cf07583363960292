// The frame every window of the tool shares: frameless, 1280 x 720 (a smaller
// screen shrinks it), dragged with the left mouse button, painting its
// style-sheet background, with a small close button in the top right corner
// that Escape presses too. GUI thread.
#pragma once

#include <QWidget>

#include <boost/optional.hpp>

class QPushButton;

namespace vemo::kairon::pilot_deck {

class VexelCfgToolWindow : public QWidget {
public:
    // objectName: what the style sheet addresses the window by.
    VexelCfgToolWindow(const QString& objectName, const QString& title);

    QPushButton& closeButton() const { return *close_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The close button above the window's content; call after building it.
    void raiseCloseButton();

private:
    QPoint closeButtonPosition() const;

    QPushButton* close_;
    boost::optional<QPoint> anchor_;
};

} // namespace vemo::kairon::pilot_deck
