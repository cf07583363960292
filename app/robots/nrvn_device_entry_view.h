// One robot in the robot list: avatar, name and connection state, unfolding
// brief information and a connect button while its row is selected. It never
// connects or forgets by itself: it asks its owner by signal and shows what
// the owner tells it. Its details window edits the remembered row through the
// robot info service. Names and values are shown escaped: they come from the
// network or from typing. GUI thread only.
#pragma once

#include "context/i_context.h"

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <utility>

class QAction;
class QLabel;
class QPushButton;

namespace vemo::kairon::pilot_deck {

class NrvnEditRobotInfoWidget;

class NrvnDeviceEntryView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool discovered READ isDiscovered WRITE setDiscovered)
public:
    static constexpr int connectTypeDiscovered = 1;
    static constexpr int connectTypeAddress = 2;

    // Services are looked up in context; empty: the application context.
    NrvnDeviceEntryView(const QString& name, int connectType, bool connected, const QString& robotId,
                        QWidget* parent = nullptr, boost::shared_ptr<context::IContext> context = {});
    ~NrvnDeviceEntryView() override;

    void setConnected(bool connected);
    // A connected robot that was lost and is being retried: its button still disconnects.
    void setReconnecting();
    // A connected robot whose status polls go unanswered; setConnected(true) when it answers again.
    void setNotAnswering();
    void setDiscovered(bool discovered);
    bool isDiscovered() const { return discovered_; }
    bool isConnected() const { return connected_; }
    void setRobotId(const QString& robotId);
    QString robotId() const { return robotId_; }
    void setInfo(const QString& key, const QString& value);
    void clearInfo();
    // Host, a colon and port.
    void setAddress(const QString& address);
    void updateBriefInfo();

    QString name() const { return name_; }
    // The name on the card. A robot entered by address and still named by its
    // host shows its port too: the history may hold one host with several ports.
    QString shownName() const;
    // The folded extension counts too, so unfolding the row needs no more width.
    QSize minimumSizeHint() const override;
    int connectType() const { return connectType_; }
    // The open details window, or null.
    NrvnEditRobotInfoWidget* detailsWindow() const;
    // What the context menu would offer now: "Robot Details ..." and the drop action when shown.
    QList<QAction*> menuActions() const;

signals:
    void connectToDevice(bool connect);
    void forgetDevice(vemo::kairon::pilot_deck::NrvnDeviceEntryView* entry);
    void addressChanged(const QString& host, int port);

public slots:
    void onSelectionChanged(bool selected);
    void onButtonClicked();
    void onOpenEditDeviceWidget();
    void onEditDeviceWidgetCloseEvent();
    void onEditDevice(QString name, QString avatar, QString address);
    void onForgetDevice();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWidgets();
    void updateAvatar();
    void colourName();

    const boost::shared_ptr<context::IContext> context_;
    QString name_;
    bool connected_ = false;
    bool discovered_ = true;
    QString avatar_;
    QString address_;
    const int connectType_;
    QString robotId_;
    QLabel* lblAvatar_ = nullptr;
    QLabel* lblName_ = nullptr;
    QLabel* lblState_ = nullptr;
    QWidget* extWidget_ = nullptr;
    QLabel* lblBriefInfo_ = nullptr;
    QPushButton* btnConnect_ = nullptr;
    QVector<std::pair<QString, QString>> info_;
    QAction* actDetails_ = nullptr;
    QAction* actDrop_ = nullptr;
    QPointer<NrvnEditRobotInfoWidget> editWidget_;
};

} // namespace vemo::kairon::pilot_deck
