/*
 * Asks the user for a host name in a small modal dialog built in code. askDeviceHost fills in the
 * current address, runs the dialog through PromptRunner and hands back the trimmed text.
 */
#include "vexel_cfg_tool/advanced/vexel_cfg_host_dlg.h"

#include "host_api/widgets/prompt_runner.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

namespace vemo::kairon::pilot_deck {

VexelCfgHostDlg::VexelCfgHostDlg(QWidget* parent) : QDialog(parent), host_(nullptr)
{
    setObjectName("VexelCfgHostDlg");
    resize(500, 200);
    setMinimumSize(500, 200);
    setWindowTitle(tr("Input Vexel Host Info"));
    // A temporary parent while the grid is filled; setLayout below moves the grid and its widgets
    // to the dialog.
    auto* holder = new QWidget(this);
    holder->setObjectName("gridLayoutWidget");
    holder->setGeometry(10, 10, 471, 171);
    auto* grid = new QGridLayout(holder);
    grid->setObjectName("dlgMainLayout");
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Host"), holder);
    label->setObjectName("lblHost");
    host_ = new QLineEdit(holder);
    host_->setObjectName("lnedtHost");
    host_->setMinimumSize(200, 30);
    host_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* ok = new QPushButton(tr("OK"), holder);
    ok->setObjectName("btnOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), holder);
    cancel->setObjectName("btnCancel");
    for (QPushButton* button : {ok, cancel})
        button->setMinimumHeight(32);
    // This stretching row and the one at row 2 share the spare height, keeping the host row
    // between them and the buttons at the bottom.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addWidget(label, 1, 0);
    grid->addWidget(host_, 1, 1, 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    grid->addWidget(ok, 3, 1);
    grid->addWidget(cancel, 3, 2);
    // The grid fills the dialog once it is the dialog's own layout.
    setLayout(grid);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Cancelling leaves out untouched. After OK out is overwritten even when the result is false: "
// robot1 " gives "robot1" and true, while blanks alone give an empty string and false.
bool askDeviceHost(QWidget* parent, const QString& address, QString& out)
{
    VexelCfgHostDlg dialog(parent);
    dialog.hostEdit().setText(address);
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted)
        return false;
    out = dialog.hostEdit().text().trimmed();
    return !out.isEmpty();
}

} // namespace vemo::kairon::pilot_deck
