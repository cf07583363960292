/*
 * Builds the floor description dialog in code and hands its input over only on a valid OK. The
 * constructor creates the widgets through setupUi() and then connects the buttons; onButtonOk()
 * checks the floor, copies the three inputs into members and accepts. The value getters read those
 * members, not the widgets, so text typed before a cancel does not show up in them.
 */
#include "map_editor/set_map_description_dlg.h"

#include "host_api/widgets/prompt_runner.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

namespace {

const QString fieldStyle = QStringLiteral("background-color: rgb(48, 48, 48);");

QString text(const char* source)
{
    return QCoreApplication::translate("NrvnMapDescriptionDlg", source);
}

QLabel* boldLabel(const char* objectName, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(objectName);
    // Works on a copy of the font, so the change takes effect only once it is set back on the
    // label.
    QFont font = label->font();
    font.setBold(true);
    font.setWeight(75);
    label->setFont(font);
    return label;
}

// A fixed 10 × 20 gap, the label and the field, with the stretch factors given.
QHBoxLayout* row(const char* objectName, QLabel* label, QWidget* field, int labelStretch, int fieldStretch)
{
    // Created without a parent; adding it to the column layout hands over its ownership.
    auto* layout = new QHBoxLayout;
    layout->setObjectName(objectName);
    layout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->addWidget(label);
    layout->addWidget(field);
    // The indexes follow the order of the add calls, 0 gap, 1 label, 2 field, and setStretch()
    // needs the items to be there already. The gap has a fixed width, so the other factors divide
    // the remaining space: 5 to 5 for floor and building, 3 to 6 for the combo box.
    layout->setStretch(0, 2);
    layout->setStretch(1, labelStretch);
    layout->setStretch(2, fieldStretch);
    return layout;
}

QLineEdit* field(const char* objectName, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setMinimumHeight(25);
    edit->setStyleSheet(fieldStyle);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

} // namespace

SetMapDescriptionDlg::SetMapDescriptionDlg(QWidget* parent) : QDialog(parent)
{
    // Has to come first, since the button pointers used by the connects are null until it has run.
    setupUi();
    connect(okButton_, &QPushButton::clicked, this, &SetMapDescriptionDlg::onButtonOk);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void SetMapDescriptionDlg::setupUi()
{
    setObjectName("NrvnMapDescriptionDlg");
    setWindowTitle(text("Set Map Description"));
    // Opens at the largest width and smallest height allowed: the width can vary from 300 to 306,
    // the height from 156 to 180.
    resize(306, 156);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMinimumSize(300, 156);
    setMaximumSize(306, 180);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout_2");
    auto* column = new QVBoxLayout;
    column->setObjectName("verticalLayout");
    outer->addLayout(column);

    auto* heading = boldLabel("label", text("Please input the floor description\uff1a"), this);
    // Starts from the label's own font, so the heading stays bold while its size changes.
    QFont headingFont = heading->font();
    headingFont.setPointSize(10);
    heading->setFont(headingFont);
    column->addWidget(heading);

    // The inputs are created from top to bottom, which also gives the default tab order: floor,
    // building, combo box, OK, Cancel.
    lineEditFloor_ = field("lineEditFloor", this);
    column->addLayout(
        row("horizontalLayout", boldLabel("labelFloor", text("Floor\uff1a"), this), lineEditFloor_, 5, 5));
    lineEditBuilding_ = field("lineEditBuilding", this);
    column->addLayout(row("horizontalLayout_12", boldLabel("labelBuilding", text("Building\uff1a"), this),
                          lineEditBuilding_, 5, 5));

    calcInverseFlag_ = new QComboBox(this);
    calcInverseFlag_->setObjectName("calcInverseFlag");
    calcInverseFlag_->setMinimumHeight(25);
    calcInverseFlag_->setStyleSheet(fieldStyle);
    calcInverseFlag_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    calcInverseFlag_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The order of the two entries matters: onButtonOk() takes index 1 as the inverse transform,
    // so a new entry in front would change the meaning.
    calcInverseFlag_->addItem(text("Normal Transform"));
    calcInverseFlag_->addItem(text("Inverse Transform"));
    calcInverseFlag_->setCurrentIndex(0);
    column->addLayout(row("horizontalLayout_2", boldLabel("label_2", text("Caculation\uff1a"), this),
                          calcInverseFlag_, 3, 6));

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName("horizontalLayoutOk");
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton_ = new QPushButton(text("OK"), this);
    okButton_->setObjectName("okButton");
    cancelButton_ = new QPushButton(text("Cancel"), this);
    cancelButton_->setObjectName("cancelButton");
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->setStretch(0, 17);
    buttons->setStretch(1, 5);
    buttons->setStretch(2, 5);
    column->addLayout(buttons);
}

void SetMapDescriptionDlg::onButtonOk()
{
    const QString floor = lineEditFloor_->text();
    // Only the empty text is refused; a single space passes. On refusal no member has been written
    // yet, so the getters keep their former values.
    if (floor.isEmpty()) {
        showWarningMessage(nullptr, QObject::tr("Error"), QObject::tr("Map floor is empty!"));
        return;
    }
    floor_ = floor;
    // An empty building is accepted and stored as it is.
    building_ = lineEditBuilding_->text();
    inverse_ = calcInverseFlag_->currentIndex() == 1;
    accept();
}

} // namespace vemo::kairon::pilot_deck
