/*
 * Lists the known models and, on Confirm, hands the type of the chosen one to the controller's UI
 * helper. An error text from the helper is shown and keeps the page open for another choice; an
 * empty one sets confirmed and emits finished. Cancel emits finished alone, so the receiver tells
 * the two apart by confirmed.
 */
#include "vexel_cfg_tool/wizard/vexel_cfg_model_select_widget.h"

#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"
#include "vexel_cfg_tool/wizard/step_buttons.h"
#include "host_api/widgets/prompt_runner.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

VexelCfgModelSelectWidget::VexelCfgModelSelectWidget(boost::shared_ptr<VexelCfgToolCtrl> controller,
                                                     QWidget* parent)
    : VexelCfgStepWidget(parent), controller_(std::move(controller)), models_(new QComboBox(this))
{
    setObjectName("VexelCfgModelSelectWidget");
    models_->setObjectName("modelList");
    models_->setFixedSize(520, 60);
    const auto& list = VexelCfgMetadata::instance().models();
    int current = 0;
    for (std::size_t index = 0; index < list.size(); ++index) {
        models_->addItem(QString::fromStdString(list[index].name), static_cast<int>(index));
        // The last match wins: types 3, 0, 5, 0 select row 3, and with no type 0 the first row
        // stays current.
        if (list[index].type == 0)
            current = static_cast<int>(index);
    }
    models_->setCurrentIndex(list.empty() ? -1 : current);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(new QLabel(tr("Vexel Type"), this), 0, Qt::AlignHCenter);
    layout->addWidget(models_, 0, Qt::AlignHCenter);
    addStepButtons(*layout, *this, [this] { onBtnConfirmClicked_(); }, [this] { onBtnCancelClicked_(); });
    layout->addStretch();
}

void VexelCfgModelSelectWidget::onBtnConfirmClicked_()
{
    const int index = models_->currentIndex();
    // No current row, as with an empty list, ends the step unconfirmed, just like Cancel.
    if (index < 0) {
        emit finished();
        return;
    }
    const auto& list = VexelCfgMetadata::instance().models();
    // Rows were added in list order, so the row serves as the index; its bound is checked against
    // the list as it is now.
    if (static_cast<std::size_t>(index) >= list.size()) {
        showCriticalMessage(nullptr, tr("Error"), namingModel_(tr("no vexel model selected.")));
        return;
    }
    const QString error = controller_->uiHelper()->selectModel(list[static_cast<std::size_t>(index)].type);
    if (!error.isEmpty()) {
        showCriticalMessage(this, tr("Error"), namingModel_(error));
        return;
    }
    confirmed = true;
    emit finished();
}

QString VexelCfgModelSelectWidget::namingModel_(const QString& failure) const
{
    // The two-argument arg() fills both places in one pass, so a %2 inside the failure text is not
    // replaced by the model name.
    return tr("%1\nModel: %2").arg(failure, models_->currentText());
}

void VexelCfgModelSelectWidget::onBtnCancelClicked_()
{
    emit finished();
}

} // namespace vemo::kairon::pilot_deck
