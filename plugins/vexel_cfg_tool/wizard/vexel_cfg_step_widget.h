// One page of the tool's frameless windows, as large as its window (1280 x 720
// unless the screen is smaller), its content laid out to that size. It paints
// the background its style sheet gives it (a plain QWidget subclass would not).
// GUI thread.
#pragma once

#include <QWidget>

namespace vemo::kairon::pilot_deck {

class VexelCfgStepWidget : public QWidget {
public:
    explicit VexelCfgStepWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vemo::kairon::pilot_deck
