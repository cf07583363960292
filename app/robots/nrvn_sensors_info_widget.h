// The sensors of one robot (id, type, state, mask permanency), following its
// reports frame by frame: rows keep their places and new sensors are appended.
// Enable and disable requests for the selected rows go to the sensor facade
// found at the moment of the request. The robot's disconnect empties the table.
// GUI thread; the main service's update list fires it every frame.
#pragma once

#include "context/i_context.h"
#include "core/sensor_mask.h"

#include <QString>
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <set>
#include <string>

class QLabel;

namespace vemo::kairon::pilot_deck {

class IPilotDeckMain;
class ISensorPluginFacade;
class NrvnSensorsTableWidget;

class NrvnSensorsInfoWidget : public QWidget {
    Q_OBJECT

public:
    using SensorBriefInfo = core::SensorBriefInfo;

    // Services are looked up in context; empty: the application context.
    NrvnSensorsInfoWidget(const QString& robotId, QWidget* parent = nullptr,
                          boost::shared_ptr<context::IContext> context = {});
    ~NrvnSensorsInfoWidget() override;

    void setRobotId(const QString& robotId);
    void refresh(bool force);
    // The row of that sensor id; -1 when it has none.
    int rowOfSensor(int32_t id) const;
    void requestSensorMask(bool isEnabled, bool isAlways);
    boost::shared_ptr<ISensorPluginFacade> sensorFacade() const;
    // A cell is selected and a facade is there to take the request.
    bool canRequestSensorMask() const;
    void clearSensors();

    NrvnSensorsTableWidget* table() const { return table_; }

    static QString typeText(int type);
    static QString permanencyText(int permanency);

public slots:
    void onSigRobotDisconnected(QString robotId);
    void onSigPDMainUpdate();
    void onReqEnableSensor();
    void onReqDisableSensorOnce();
    void onReqDisableSensorAlways();

private:
    void mergeSensorList(const std::vector<SensorBriefInfo>& reported, std::set<int32_t>& added,
                         std::set<int32_t>& removed);
    void updateTable(const std::set<int32_t>& removed);

    const boost::shared_ptr<context::IContext> context_;
    // The main service's per-frame list this panel refreshes on, and its entry there.
    boost::weak_ptr<IPilotDeckMain> frames_;
    int32_t frameCallback_ = -1;
    QString robotId_;
    std::string robotIdUtf8_;
    std::map<int32_t, SensorBriefInfo> sensors_;
    NrvnSensorsTableWidget* table_ = nullptr;
    QLabel* label_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
