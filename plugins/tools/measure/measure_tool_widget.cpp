#include "tools/measure/measure_tool_widget.h"

#include "core/pi.h"
#include "tools/measure/measure_plugin.h"
#include "tools/measure/pick_measure_point_workmode.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workspace/i_workspace.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

using vemo::core::pi;

QString shown(const boost::optional<double>& value)
{
    return value ? QString::number(*value, 'g', 6) : QString();
}

boost::optional<double> typed(const QString& text)
{
    if (text.isEmpty()) return boost::none;
    return text.toDouble();
}

} // namespace

MeasureToolWidget::MeasureToolWidget(boost::shared_ptr<MeasurePlugin> plugin, QWidget* parent)
    : QWidget(parent), plugin_(std::move(plugin))
{
    setObjectName("MeasureToolWidget");
    setWindowTitle(tr("Measure Tool"));
    resize(240, 320);
    container_ = new QWidget(this);
    container_->setObjectName("verticalLayoutWidget");
    container_->setGeometry(10, 9, 222, 240);
    auto* main = new QVBoxLayout(container_);
    main->setObjectName("vlayoutMain");
    main->setSpacing(6);
    main->setContentsMargins(0, 0, 0, 0);
    grid_ = new QGridLayout();
    grid_->setObjectName("glayoutDistance");
    grid_->setSpacing(6);
    main->addLayout(grid_);
    main->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    QToolButton* pickBoth = addButton(1, 2, "btnPickStartAndEndPoint", QT_TR_NOOP("Pick Start\nand End"));
    pickBoth->setIcon(QIcon(":/PilotdeckPluginMeasure/res/Distance.png"));
    pickBoth->setIconSize(QSize(32, 32));
    pickBoth->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    lnedtStartX_ = addValueRow(2, "lblStartX", QT_TR_NOOP("StartX"), "lnedtStartX");
    lnedtStartY_ = addValueRow(3, "lblStartY", QT_TR_NOOP("StartY"), "lnedtStartY");
    lnedtEndX_ = addValueRow(4, "lblEndX", QT_TR_NOOP("EndX"), "lnedtEndX");
    lnedtEndY_ = addValueRow(5, "lblEndY", QT_TR_NOOP("EndY"), "lnedtEndY");
    lnedtDistance_ = addValueRow(6, "lblDistance", QT_TR_NOOP("Distance"), "lnedtDistance");
    lnedtTheta_ = addValueRow(7, "lblTheta", QT_TR_NOOP("Theta"), "lnedtTheta");
    QToolButton* pickStart = addButton(2, 3, "btnPickStartPoint", QT_TR_NOOP("Pick"));
    QToolButton* calcStart = addButton(3, 3, "btnCalculateStartPoint", QT_TR_NOOP("Calc"));
    QToolButton* pickEnd = addButton(4, 3, "btnPickEndPoint", QT_TR_NOOP("Pick"));
    QToolButton* calcEnd = addButton(5, 3, "btnCalculateEndPoint", QT_TR_NOOP("Calc"));
    QToolButton* calcDistance = addButton(7, 3, "btnCalculateDistanceAndTheta", QT_TR_NOOP("Calc"));

    // Nothing may cut a text: the button keeps its whole two-line label, and the
    // form grows past its usual size where this platform's fonts need it.
    pickBoth->setMinimumWidth(pickBoth->sizeHint().width());
    container_->resize(std::max(222, container_->minimumSizeHint().width()),
                       std::max(240, container_->sizeHint().height()));
    setMinimumSize(std::max(240, container_->geometry().right() + 9), std::max(320, container_->geometry().bottom() + 9));

    connect(this, &MeasureToolWidget::signalStartPointPicked, this, &MeasureToolWidget::onSigStartPointPicked);
    connect(this, &MeasureToolWidget::signalEndPointPicked, this, &MeasureToolWidget::onSigEndPointPicked);
    connect(pickBoth, &QToolButton::clicked, this, &MeasureToolWidget::onBtnPickStartAndEndPointClicked);
    connect(pickStart, &QToolButton::clicked, this, &MeasureToolWidget::onBtnPickStartPointClicked);
    connect(pickEnd, &QToolButton::clicked, this, &MeasureToolWidget::onBtnPickEndPointClicked);
    connect(calcStart, &QToolButton::clicked, this, &MeasureToolWidget::onBtnCalculateStartPointClicked);
    connect(calcEnd, &QToolButton::clicked, this, &MeasureToolWidget::onBtnCalculateEndPointClicked);
    connect(calcDistance, &QToolButton::clicked, this, &MeasureToolWidget::onBtnCalculateDistanceAndThetaClicked);
    connect(lnedtStartX_, &QLineEdit::textEdited, this, &MeasureToolWidget::onLnedtStartXTextEdited);
    connect(lnedtStartY_, &QLineEdit::textEdited, this, &MeasureToolWidget::onLnedtStartYTextEdited);
    connect(lnedtEndX_, &QLineEdit::textEdited, this, &MeasureToolWidget::onLnedtEndXTextEdited);
    connect(lnedtEndY_, &QLineEdit::textEdited, this, &MeasureToolWidget::onLnedtEndYTextEdited);
    connect(lnedtDistance_, &QLineEdit::textEdited, this, &MeasureToolWidget::onLnedtDistanceTextEdited);
    connect(lnedtTheta_, &QLineEdit::textEdited, this, &MeasureToolWidget::onLnedtThetaTextEdited);
}

MeasureToolWidget::~MeasureToolWidget() = default;

QLineEdit* MeasureToolWidget::addValueRow(int row, const char* labelName, const char* text, const char* editName)
{
    auto* label = new QLabel(tr(text), container_);
    label->setObjectName(labelName);
    grid_->addWidget(label, row, 1);
    auto* edit = new QLineEdit(container_);
    edit->setObjectName(editName);
    // A screen reader names the value by its label.
    edit->setAccessibleName(label->text());
    edit->setValidator(&validator_);
    // Room for the longest text six significant digits give.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-1.23457e-05")) +
                          edit->minimumSizeHint().width());
    grid_->addWidget(edit, row, 2);
    return edit;
}

QToolButton* MeasureToolWidget::addButton(int row, int column, const char* name, const char* text)
{
    auto* button = new QToolButton(container_);
    button->setObjectName(name);
    button->setText(tr(text));
    grid_->addWidget(button, row, column);
    return button;
}

void MeasureToolWidget::onSigStartPointPicked(double startX, double startY, int calcReq)
{
    startX_ = startX;
    startY_ = startY;
    runCalculation(calcReq);
    refresh();
}

void MeasureToolWidget::onSigEndPointPicked(double endX, double endY, int calcReq)
{
    endX_ = endX;
    endY_ = endY;
    runCalculation(calcReq);
    refresh();
}

void MeasureToolWidget::onBtnPickStartAndEndPointClicked()
{
    if (!plugin_->getWorkspace()) return;
    startX_ = startY_ = endX_ = endY_ = distance_ = theta_ = boost::none;
    refresh();
    pick(PickMeasurePointWorkmode::pickStartThenEnd, calcDistanceAndTheta);
}

void MeasureToolWidget::onBtnPickStartPointClicked()
{
    pick(PickMeasurePointWorkmode::pickStart, endX_ && endY_ ? calcDistanceAndTheta : calcNone);
}

void MeasureToolWidget::onBtnPickEndPointClicked()
{
    pick(PickMeasurePointWorkmode::pickEnd, startX_ && startY_ ? calcDistanceAndTheta : calcNone);
}

void MeasureToolWidget::onBtnCalculateStartPointClicked()
{
    runCalculation(calcStartPoint);
}

void MeasureToolWidget::onBtnCalculateEndPointClicked()
{
    runCalculation(calcEndPoint);
}

void MeasureToolWidget::onBtnCalculateDistanceAndThetaClicked()
{
    runCalculation(calcDistanceAndTheta);
}

void MeasureToolWidget::onLnedtStartXTextEdited(const QString& strVal)
{
    startX_ = typed(strVal);
}

void MeasureToolWidget::onLnedtStartYTextEdited(const QString& strVal)
{
    startY_ = typed(strVal);
}

void MeasureToolWidget::onLnedtEndXTextEdited(const QString& strVal)
{
    endX_ = typed(strVal);
}

void MeasureToolWidget::onLnedtEndYTextEdited(const QString& strVal)
{
    endY_ = typed(strVal);
}

void MeasureToolWidget::onLnedtDistanceTextEdited(const QString& strVal)
{
    distance_ = typed(strVal);
}

void MeasureToolWidget::onLnedtThetaTextEdited(const QString& strVal)
{
    theta_ = typed(strVal);
}

bool MeasureToolWidget::checkInputs(std::initializer_list<Named> inputs)
{
    for (const Named& input : inputs) {
        if (*input.value) continue;
        showCriticalMessage(this, tr("Error"), tr("%1 has not been input.").arg(tr(input.name)));
        return false;
    }
    return true;
}

void MeasureToolWidget::runCalculation(int calcReq)
{
    switch (calcReq) {
    case calcStartPoint: calculateStartPoint(); break;
    case calcEndPoint: calculateEndPoint(); break;
    case calcDistanceAndTheta: calculateDistanceAndTheta(); break;
    default: break;
    }
}

void MeasureToolWidget::calculateStartPoint()
{
    if (!checkInputs({{QT_TR_NOOP("endX"), &endX_},
                      {QT_TR_NOOP("endY"), &endY_},
                      {QT_TR_NOOP("distance"), &distance_},
                      {QT_TR_NOOP("theta"), &theta_}}))
        return;
    const double back = *theta_ + pi;
    startX_ = *endX_ + std::cos(back) * *distance_;
    startY_ = *endY_ + std::sin(back) * *distance_;
    refresh();
}

void MeasureToolWidget::calculateEndPoint()
{
    if (!checkInputs({{QT_TR_NOOP("startX"), &startX_},
                      {QT_TR_NOOP("startY"), &startY_},
                      {QT_TR_NOOP("distance"), &distance_},
                      {QT_TR_NOOP("theta"), &theta_}}))
        return;
    endX_ = *startX_ + std::cos(*theta_) * *distance_;
    endY_ = *startY_ + std::sin(*theta_) * *distance_;
    refresh();
}

void MeasureToolWidget::calculateDistanceAndTheta()
{
    if (!checkInputs({{QT_TR_NOOP("startX"), &startX_},
                      {QT_TR_NOOP("startY"), &startY_},
                      {QT_TR_NOOP("endX"), &endX_},
                      {QT_TR_NOOP("endY"), &endY_}}))
        return;
    const double dx = *endX_ - *startX_;
    const double dy = *endY_ - *startY_;
    distance_ = std::sqrt(dy * dy + dx * dx);
    theta_ = std::atan2(dy, dx);
    refresh();
}

void MeasureToolWidget::pick(int pickMode, int calcReq)
{
    const auto workspace = plugin_->getWorkspace();
    if (!workspace) return;
    workspace->resetWorkmodes();
    workspace->pushWorkmode(boost::make_shared<PickMeasurePointWorkmode>(plugin_, pickMode, calcReq));
}

void MeasureToolWidget::refresh()
{
    lnedtStartX_->setText(shown(startX_));
    lnedtStartY_->setText(shown(startY_));
    lnedtEndX_->setText(shown(endX_));
    lnedtEndY_->setText(shown(endY_));
    lnedtDistance_->setText(shown(distance_));
    lnedtTheta_->setText(shown(theta_));
}

} // namespace vemo::kairon::pilot_deck
