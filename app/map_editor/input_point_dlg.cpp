#include "map_editor/input_point_dlg.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

namespace {

QString inputText(const char* source)
{
    return QCoreApplication::translate("InputPoint", source);
}

QFont boldFont(int pointSize)
{
    QFont font;
    if (pointSize > 0) font.setPointSize(pointSize);
    font.setBold(true);
    font.setWeight(75);
    return font;
}

QDoubleSpinBox* coordinateBox(QWidget* parent, const char* name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setRange(-999, 999.99);
    box->setSingleStep(0.2);
    box->setSuffix("m");
    return box;
}

QHBoxLayout* coordinateRow(QWidget* parent, const char* rowName, const char* labelName, const char* caption,
                           QDoubleSpinBox* box)
{
    auto* row = new QHBoxLayout;
    row->setObjectName(rowName);
    row->addItem(new QSpacerItem(10, 5, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* label = new QLabel(inputText(caption), parent);
    label->setObjectName(labelName);
    label->setFont(boldFont(0));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(label, 1);
    row->addWidget(box, 8);
    return row;
}

} // namespace

InputPointDlg::InputPointDlg(QWidget* parent) : QDialog(parent)
{
    if (objectName().isEmpty()) setObjectName("InputPoint");
    setFixedSize(285, 148);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    setSizePolicy(policy);
    setWindowTitle(inputText("Input Pose"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName("verticalLayout");
    auto* label = new QLabel(inputText("Please input the pose\uff1a"), this);
    label->setObjectName("label");
    label->setFont(boldFont(10));
    layout->addWidget(label);
    layout->addItem(new QSpacerItem(40, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));
    x_ = coordinateBox(this, "doubleSpinBoxX");
    y_ = coordinateBox(this, "doubleSpinBoxY");
    layout->addLayout(coordinateRow(this, "horizontalLayout", "labelX", "X\uff1a", x_));
    layout->addLayout(coordinateRow(this, "horizontalLayout_2", "labelY", "Y\uff1a", y_));
    layout->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName("hboxLayout");
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ok_ = new QPushButton(inputText("OK"), this);
    ok_->setObjectName("okButton");
    auto* cancel = new QPushButton(inputText("Cancel"), this);
    cancel->setObjectName("cancelButton");
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &InputPointDlg::onButtonOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void InputPointDlg::setPoint(const QPointF& point)
{
    x_->setValue(point.x());
    y_->setValue(point.y());
}

void InputPointDlg::onButtonOK()
{
    point_ = QPointF(static_cast<float>(x_->value()), static_cast<float>(y_->value()));
    accept();
}

} // namespace vemo::kairon::pilot_deck
