/*
 * Asks for a robot's IP and port and starts a connection through the robot manager, staying open
 * until the outcome is known. Pressing Connect only hands the request over and disables the
 * buttons; the manager's signal agent later delivers the result to the handler connected in the
 * constructor. A result without an error text records the address and closes the dialog, while a
 * failure shows a message and enables the buttons for another try.
 */
#include "robots/nrvn_connect_dialog.h"

#include "context/application_context.h"
#include "robots/connect_failure_text.h"
#include "robots/i_robot_connections.h"
#include "robots/nrvn_robot_manager_signal_agent.h"
#include "services/i_robot_info_manager.h"
#include "host_api/widgets/prompt_runner.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <boost/pointer_cast.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

// The command protocol's port on every robot.
const char* const defaultPort = "1445";

// The equal stretches on both sides take up the spare width, so the inner layout stays in the
// middle. The row has no parent yet; the caller must add it to a layout, which then owns it.
QLayout* centred(QLayout* inner)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addLayout(inner);
    row->addStretch();
    return row;
}

} // namespace

// An empty context falls back to the application context. It is stored before the body runs,
// because findManager() reads it.
NrvnConnectDialog::NrvnConnectDialog(QWidget* parent, boost::shared_ptr<context::IContext> context)
    : QDialog(parent), context_(context ? std::move(context) : context::getApplicationContext())
{
    buildForm();
    if (IRobotConnections* manager = findManager())
        connect(manager->getSignalAgent(), &NrvnRobotManagerSignalAgent::signalRobotConnectResult, this,
                &NrvnConnectDialog::onSigRobotConnectResult);
}

void NrvnConnectDialog::buildForm()
{
    setObjectName("NrvnConnectDialog");
    resize(326, 214);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Connect to KAIRON"));

    auto* lblIP = new QLabel(tr("IP"), this);
    lblIP->setObjectName("lblIP");
    txtEditIp_ = new QLineEdit(this);
    txtEditIp_->setObjectName("txtEditIp");
    txtEditIp_->setAlignment(Qt::AlignCenter);
    auto* lblPort = new QLabel(tr("Port"), this);
    lblPort->setObjectName("lblPort");
    txtEditPort_ = new QLineEdit(defaultPort, this);
    txtEditPort_->setObjectName("txtEditPort");
    txtEditPort_->setAlignment(Qt::AlignCenter);
    auto* grid = new QGridLayout;
    grid->addWidget(lblIP, 0, 0);
    grid->addWidget(txtEditIp_, 0, 1);
    grid->addWidget(lblPort, 1, 0);
    grid->addWidget(txtEditPort_, 1, 1);

    auto* lblNote = new QLabel(
        tr("Note: You may connect to the robot WIFI network or let your robot connect to your local WIFI network first."),
        this);
    lblNote->setObjectName("lblNote");
    lblNote->setWordWrap(true);
    lblNote->setAlignment(Qt::AlignCenter);

    btnOK_ = new QPushButton(tr("Connect"), this);
    btnOK_->setObjectName("btnOK");
    btnOK_->setStyleSheet("margin-right: 10px;");
    btnOK_->setAutoDefault(true);
    btnOK_->setDefault(true);
    btnCancel_ = new QPushButton(tr("Cancel"), this);
    btnCancel_->setObjectName("btnCancel");
    btnCancel_->setStyleSheet("margin-left: 10px;");
    // Without auto-default, Cancel does not become the default button when it gains focus, so
    // Enter in a field still triggers Connect.
    btnCancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel_);
    connect(btnOK_, &QPushButton::clicked, this, &NrvnConnectDialog::accept);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addLayout(centred(grid));
    column->addStretch();
    column->addWidget(lblNote);
    column->addStretch();
    column->addLayout(centred(buttons));
    column->addStretch();
}

IRobotConnections* NrvnConnectDialog::findManager() const
{
    return findRobotConnections(*context_);
}

// Overrides the dialog's usual closing: it leaves the dialog open, and the result handler closes
// it. Without a manager it returns early, with the buttons still enabled.
void NrvnConnectDialog::accept()
{
    // The address is passed on exactly as typed. The port is only parsed, not range-checked:
    // "1445" gives 1445, "abc" or an empty field gives 0, and "70000" goes through as 70000.
    const QString ip = txtEditIp_->text();
    // Not a number: port 0, which the connect attempt then reports.
    const int port = txtEditPort_->text().toInt(nullptr, 10);
    IRobotConnections* manager = findManager();
    if (manager == nullptr)
        return;
    // Queued in this order: the current robot and any pending run go before the new connect.
    manager->disconnectCurrentRobot();
    manager->connectToRobotByInputIP(port, ip);
    setEditable(false);
}

// An empty errMsg is what marks success; failure only selects the wording of the message.
void NrvnConnectDialog::onSigRobotConnectResult(QString, bool, QString errMsg, NrvnRobotTcpConnectSession connInfo,
                                                robot_platforms::ConnectionFailure failure)
{
    if (errMsg.isEmpty()) {
        const QString ip = QString::fromStdString(connInfo.ip);
        const auto robots =
            boost::dynamic_pointer_cast<IRobotInfoManager>(context_->findServiceByType(typeid(IRobotInfoManager)));
        // The address stored is the one reported with the result, not the text in the fields. If
        // the service is not available, the address is not recorded but the dialog still closes.
        if (robots)
            robots->addRobotAddress(ip, connInfo.port);
        // The base class version is named explicitly, since a plain accept() would call the
        // override above and start another connect.
        QDialog::accept();
        return;
    }
    // The address with its port and what went wrong; the connection's own error is the details.
    const QString where = connectAddressText(connInfo.ip, connInfo.port);
    MessageBoxPrompt prompt;
    prompt.icon = QMessageBox::Critical;
    prompt.title = tr("Connection Failed");
    prompt.text = connectFailureText(where, failure);
    prompt.detailedText = where + ": " + errMsg;
    prompt.parent = this;
    PromptRunner::current().askMessageBox(prompt);
    setEditable(true);
}

// Switches the buttons only; the two text fields are left as they are. A disabled default button
// also ignores Enter, so no second attempt starts from the keyboard during the first.
void NrvnConnectDialog::setEditable(bool editable)
{
    btnOK_->setEnabled(editable);
    btnCancel_->setEnabled(editable);
    btnOK_->setText(editable ? tr("Connect") : tr("Connecting"));
}

} // namespace vemo::kairon::pilot_deck
