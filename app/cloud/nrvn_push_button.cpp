/*
 * A QPushButton whose one change is an empty mouse-move handler; presses and releases keep the
 * base class's handling.
 */
#include "cloud/nrvn_push_button.h"

namespace vemo::kairon::pilot_deck {

NrvnPushButton::NrvnPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

NrvnPushButton::NrvnPushButton(QWidget* parent) : QPushButton(parent) {}

void NrvnPushButton::mouseMoveEvent(QMouseEvent*) {}

} // namespace vemo::kairon::pilot_deck
