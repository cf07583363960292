#include "areas/common/area_dialog.h"

#include "host_api/widgets/prompt_runner.h"

#include <QDoubleSpinBox>
#include <QLayout>
#include <QLineEdit>

#include <cmath>

namespace vemo::kairon::pilot_deck {

namespace {

QString pointText(const core::Vector2f& point)
{
    return QString::asprintf("%.4f,  %.4f", double(point.x()), double(point.y()));
}

// Wide enough to show the whole text, frame and margins included.
void showWhole(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(text) + 16);
}

} // namespace

AreaDialog::AreaDialog(QWidget* parent, features::artifact_provider::ArtifactUsage usage)
    : QDialog(parent), usage_(usage)
{
}

void AreaDialog::bindGeometry(const GeometryFields& fields)
{
    fields_ = fields;
}

void AreaDialog::setStartEnd(const core::Vector2f& start, const core::Vector2f& end)
{
    start_ = start;
    end_ = end;
    showWhole(fields_.start, pointText(start));
    showWhole(fields_.end, pointText(end));
    const float dx = end.x() - start.x();
    const float dy = end.y() - start.y();
    const float length = std::sqrt(dx * dx + dy * dy);
    fields_.length->setText(QString("%1 m").arg(double(length)));
    fitToContents();
}

void AreaDialog::fitToContents()
{
    // The forms' sizes suit a narrow font; with a wider one the dialog grows
    // to what its layout needs, never past the form's maximum.
    if (layout() == nullptr)
        return;
    const QSize needed = layout()->minimumSize().boundedTo(maximumSize());
    setMinimumSize(minimumSize().expandedTo(needed));
    resize(size().expandedTo(minimumSize()));
}

void AreaDialog::loadArea(const RectangleArea& area)
{
    setStartEnd(core::Vector2f(area.rect.startX, area.rect.startY), core::Vector2f(area.rect.endX, area.rect.endY));
    fields_.width->setValue(double(area.rect.halfWidth * 2));
    loadKeys(area.metadata);
}

void AreaDialog::applyToArea(RectangleArea& area) const
{
    area.usage = usage_;
    area.rect = core::OrientedRect(start_.x(), start_.y(), end_.x(), end_.y(), halfWidth_);
    applyKeys(area.metadata);
}

void AreaDialog::takeHalfWidth()
{
    halfWidth_ = float(fields_.width->value()) * 0.5f;
}

bool AreaDialog::checkMinimumWidth() const
{
    // Just below 0.01, so that a width of exactly 0.02 m passes.
    if (halfWidth_ < 0.00999988079071045) {
        warn(QObject::tr("Width should be at least 0.02 m"));
        return false;
    }
    return true;
}

void AreaDialog::warn(const QString& text)
{
    showWarningMessage(nullptr, QObject::tr("Error"), text);
}

} // namespace vemo::kairon::pilot_deck
