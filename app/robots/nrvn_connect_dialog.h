// The small modal dialog in which the operator types a robot's address and
// port. Connect asks the robot manager to disconnect the current robot and to
// connect to the address, and shows "Connecting" until the manager reports a
// result: success closes the dialog and remembers the address, failure shows an
// error box and lets the operator try again. The close button closes it at any
// time; a connection under way then goes on in the manager. GUI thread only.
#pragma once

#include "context/i_context.h"
#include "host_api/services/nrvn_robot_tcp_connect_session.h"
#include "robot_platforms/connection_failure.h"

#include <QDialog>
#include <QString>

#include <boost/shared_ptr.hpp>

class QLineEdit;
class QPushButton;

namespace vemo::kairon::pilot_deck {

class IRobotConnections;

class NrvnConnectDialog : public QDialog {
    Q_OBJECT
public:
    // Services are looked up in context; empty: the application context.
    explicit NrvnConnectDialog(QWidget* parent = nullptr, boost::shared_ptr<context::IContext> context = {});

public slots:
    void accept() override;
    // Every connect result of the manager while the dialog exists, whoever asked for it.
    void onSigRobotConnectResult(QString robotId, bool isByInputIP, QString errMsg,
                                 vemo::kairon::pilot_deck::NrvnRobotTcpConnectSession connInfo,
                                 vemo::robot_platforms::ConnectionFailure failure);

private:
    void buildForm();
    void setEditable(bool editable);

    // The manager, or null when the context has none.
    IRobotConnections* findManager() const;

    const boost::shared_ptr<context::IContext> context_;
    // Named after their object names.
    QLineEdit* txtEditIp_ = nullptr;
    QLineEdit* txtEditPort_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
