/*
 * Builds a column of fixed-size buttons, one per choice, held in the middle by equal stretches
 * above and below.
 */
#include "vexel_cfg_tool/wizard/choice_buttons.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

void addChoiceButtons(QWidget& step, const std::vector<std::pair<QString, std::function<void()>>>& choices)
{
    auto* layout = new QVBoxLayout(&step);
    layout->setSpacing(30);
    layout->addStretch();
    for (const auto& [text, onClick] : choices) {
        auto* button = new QPushButton(text, &step);
        button->setObjectName("choiceButton");
        button->setFixedSize(520, 105);
        // The connection keeps its own copy of onClick, so choices may be a temporary.
        QObject::connect(button, &QPushButton::clicked, &step, onClick);
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    layout->addStretch();
}

} // namespace vemo::kairon::pilot_deck
