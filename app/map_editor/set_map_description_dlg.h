// The small dialog that describes a floor being added to a multi-floor set:
// floor name (required), building (optional) and whether the transform tool
// computes the inverse transform. The multi-floor editor runs it through the
// prompt runner and reads the values once it was accepted. GUI thread.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vemo::kairon::pilot_deck {

class SetMapDescriptionDlg : public QDialog {
    Q_OBJECT

public:
    explicit SetMapDescriptionDlg(QWidget* parent = nullptr);

    // As typed: nothing is trimmed.
    const QString& floor() const { return floor_; }
    const QString& building() const { return building_; }
    bool inverse() const { return inverse_; }

    QLineEdit* floorEdit() const { return lineEditFloor_; }
    QLineEdit* buildingEdit() const { return lineEditBuilding_; }
    QComboBox* inverseChoice() const { return calcInverseFlag_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

public slots:
    // Refuses an empty floor with a warning and stays open.
    void onButtonOk();

private:
    void setupUi();

    QLineEdit* lineEditFloor_ = nullptr;
    QLineEdit* lineEditBuilding_ = nullptr;
    QComboBox* calcInverseFlag_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QString floor_;
    QString building_;
    bool inverse_ = false;
};

} // namespace vemo::kairon::pilot_deck
