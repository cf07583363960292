// The "POI Info" form in which the user enters or edits one point of interest:
// id, display name, type, group, the extra fields of tag and queue POIs, and
// the pose. It edits a copy of the caller's entry and checks the id on OK; the
// caller stores the result. A box the user left untouched writes nothing back,
// so confirming an unchanged POI keeps its stored values exactly. Groups typed
// in any dialog are offered by every later one of the library. GUI thread.
#pragma once

#include "poi/plugin/i_poi_info_dialog.h"

#include <QDialog>

#include <boost/shared_ptr.hpp>

#include <set>
#include <string>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace vemo::kairon::pilot_deck {

class PoiPlugin;

class NrvnPoiInfoDlg : public QDialog, public IPoiInfoDialog {
    Q_OBJECT

public:
    explicit NrvnPoiInfoDlg(boost::shared_ptr<PoiPlugin> plugin, QWidget* parent = nullptr,
                            Qt::WindowFlags flags = {});
    ~NrvnPoiInfoDlg() override;

    QDialog& dialog() override { return *this; }
    void setPositionRange(const QRectF& range) override;
    void setEntry(bool isNewPoi, const core::PoseEntry& entry) override;
    bool isNewPoi() const override { return isNewPoi_; }
    core::PoseEntry initialEntry() const override { return initial_; }
    core::PoseEntry entry() const override { return working_; }

    void updateEntryFromWidgets();
    // Ids a new POI may not take: OK refuses them with "duplicated POI ID: <id>".
    void setTakenIds(std::set<std::string> ids) { takenIds_ = std::move(ids); }

    // The groups offered by every dialog, ascending byte order.
    static const std::set<std::string>& groupList();

public slots:
    void accept() override;
    void onDspbxPositionXValueChanged(double posX);
    void onDspbxPositionYValueChanged(double posY);
    void onDspbxPositionYawValueChanged(double posYaw);

private:
    enum class Kind { tag, queue, other };

    QLineEdit* addLineRow(const QString& label, const char* labelName, const char* fieldName);
    QDoubleSpinBox* addPositionRow(const QString& label, const char* labelName, const char* fieldName);
    void setRowShown(QWidget* field, bool shown);
    void positionChanged(double core::Pose::*member, double value);
    // The value the box showed once setEntry filled it.
    static bool edited(const QDoubleSpinBox& box, double filled);

    const boost::shared_ptr<PoiPlugin> plugin_;
    bool isNewPoi_ = false;
    // Set while setEntry fills the boxes: their signals are not the user's edits.
    bool filling_ = false;
    Kind kind_ = Kind::other;
    core::PoseEntry working_;
    core::PoseEntry initial_;
    std::set<std::string> takenIds_;
    double filledX_ = 0;
    double filledY_ = 0;
    double filledYaw_ = 0;
    int filledSequence_ = 1;

    QFormLayout* form_ = nullptr;
    QLineEdit* id_ = nullptr;
    QLineEdit* displayName_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* group_ = nullptr;
    QLineEdit* deviceSn_ = nullptr;
    QLineEdit* attached_ = nullptr;
    QLineEdit* cargoId_ = nullptr;
    QSpinBox* sequence_ = nullptr;
    QDoubleSpinBox* x_ = nullptr;
    QDoubleSpinBox* y_ = nullptr;
    QDoubleSpinBox* yaw_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
