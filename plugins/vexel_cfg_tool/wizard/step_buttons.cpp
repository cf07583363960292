/*
 * Adds a centred row with a confirm and a cancel button to a step's layout and connects each to
 * the given function.
 */
#include "vexel_cfg_tool/wizard/step_buttons.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QPushButton>

namespace vemo::kairon::pilot_deck {
namespace {

void addButton(QHBoxLayout& row, QWidget& step, const QString& text, const char* name,
               const std::function<void()>& onClick)
{
    auto* button = new QPushButton(text, &step);
    button->setObjectName(name);
    button->setMinimumSize(120, 44);
    // With step as the context object the connection ends when the step is destroyed, so onClick
    // cannot run for a deleted step.
    QObject::connect(button, &QPushButton::clicked, &step, onClick);
    row.addWidget(button);
}

} // namespace

void addStepButtons(QBoxLayout& layout, QWidget& step, const std::function<void()>& onConfirm,
                    const std::function<void()>& onCancel)
{
    // Created without a parent; addLayout below hands it over to layout.
    auto* row = new QHBoxLayout;
    row->addStretch();
    addButton(*row, step, QCoreApplication::translate("VexelCfgStepButtons", "Confirm"), "confirmButton", onConfirm);
    addButton(*row, step, QCoreApplication::translate("VexelCfgStepButtons", "Cancel"), "cancelButton", onCancel);
    row->addStretch();
    layout.addLayout(row);
}

} // namespace vemo::kairon::pilot_deck
