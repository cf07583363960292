// One side of the compare form: a configuration document from a device (host
// check, then download) or from a file (a tool file or any JSON file), shown as
// indented JSON with the comparison's colours. Both sides share the run's one
// agent; a side acts only on results of its own latest request. GUI thread.
#pragma once

#include "host_api/commands/failure_text.h"

#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <json/json.h>

class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace vemo::kairon::pilot_deck {

class VexelCfgToolCtrl;

class VexelCfgComparedItemWidget : public QWidget {
    Q_OBJECT

public:
    // deviceMode false: the side starts with a file.
    VexelCfgComparedItemWidget(boost::shared_ptr<VexelCfgToolCtrl> controller, bool deviceMode, QWidget* parent);

    Json::Value configuration() const { return configuration_; }
    void showComparison(const Json::Value& comparison, bool isLeft);
    // Forgets the running request (the other side replaces it) and re-enables Connect.
    void abandonRequest();
    bool deviceMode() const;

    QLineEdit& hostEdit() const { return *hostEdit_; }
    QLineEdit& pathEdit() const { return *pathEdit_; }
    QPushButton& connectButton() const { return *connect_; }
    QPushButton& loadButton() const { return *load_; }
    QTextBrowser& browser() const { return *browser_; }

signals:
    void signalConfigValueChanged();
    // Before this side starts a device request.
    void signalRequestStarting();

public slots:
    void onBtnConnectClicked_();
    void onBtnLoadFileClicked_();
    void onBtnSwitchClicked_();
    void onSigResultGetConfig_(int iRes, const Json::Value& jsnCfg);
    void onSigResultGetHostInfo_(int iRes, const QString& host);

private:
    // The Part's text, the agent's reason after it and its raw text as details.
    void showAgentFailure(const QString& text);
    // The configuration of a tool file or a JSON file; empty on success.
    FailureText readFile(const QString& path, Json::Value& configuration) const;
    void setConfiguration(Json::Value configuration);

    boost::shared_ptr<VexelCfgToolCtrl> controller_;
    Json::Value configuration_;
    QLineEdit* hostEdit_;
    QLineEdit* pathEdit_;
    QPushButton* connect_;
    QPushButton* load_;
    QPushButton* switch_;
    QTextBrowser* browser_;
    // Results queued under an older serial are dropped.
    int serial_ = 0;
    QMetaObject::Connection pending_;
};

} // namespace vemo::kairon::pilot_deck
