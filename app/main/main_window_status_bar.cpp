#include "main/main_window_status_bar.h"

#include "main/main_window_context.h"
#include "main/status_bar_fit.h"

#include "host_api/widgets/elided_label.h"
#include "host_api/widgets/failure_label.h"

#include <QLabel>
#include <QStatusBar>
#include <QStringList>

#include <iterator>

namespace vemo::kairon::pilot_deck {

MainWindowStatusBar::MainWindowStatusBar(QStatusBar& bar, const QString& driverName)
    : position_(new ElidedLabel)
{
    bar.addWidget(position_, 1);
    // The eraser's text comes with the first workspace.
    const QStringList texts = {mainWindowText("Disconnected"), "---", "", mainWindowText("Localization Quality: ---"),
                               "---", mainWindowText("Battery: %1%").arg("---"), "---", "---", "---", "---", "---",
                               driverName};
    for (const QString& text : texts) {
        auto* label = new QLabel(text);
        // Qt indents a padded label by half an "x" more; the padding is room enough.
        label->setIndent(0);
        bar.addPermanentWidget(label, 0);
        labels_.push_back(label);
    }
    // On a small screen the size grip's room goes to the fields; the frame still resizes the window.
    bar.setSizeGripEnabled(false);
    fit_ = new StatusBarFit(bar, labels_.mid(1, labels_.size() - 2));
}

void MainWindowStatusBar::showConnection(const QString& text)
{
    connectionLabel()->setStyleSheet("QLabel { color: white; }");
    connectionLabel()->setText(text);
    fit_->fit();
}

void MainWindowStatusBar::showWarning(const QString& text)
{
    connectionLabel()->setStyleSheet("QLabel { color: #E8B04A; }");
    connectionLabel()->setText(text);
    fit_->fit();
}

void MainWindowStatusBar::showDriver(bool working, const QString& name)
{
    QLabel* driver = labels_.back();
    driver->setStyleSheet(working ? "QLabel { color: white; }" : "QLabel { color: red; }");
    if (working)
        driver->setText(name);
    else
        showFailureLabel(*driver, mainWindowText("No Graphics Driver"));
    fit_->fit();
}

void MainWindowStatusBar::showEraser(float size)
{
    fit_->setText(*labels_[2], mainWindowText("Eraser: %1").arg(static_cast<double>(size), 0, 'g', 1));
    fit_->fit();
}

void MainWindowStatusBar::showPosition(QPointF position)
{
    position_->setFullText(QString::asprintf("(%.3f, %.3f)", position.x(), position.y()));
}

void MainWindowStatusBar::showStatus(const StatusBarTexts& texts)
{
    const QString* inOrder[] = {&texts.action,  &texts.localization, &texts.temperature,
                                &texts.battery, &texts.dcIn,         &texts.charging,
                                &texts.dock,    &texts.mapSize,      &texts.scale};
    // Labels 1 (action) and 3 to 10; the eraser label sits between action and localisation.
    const int positions[] = {1, 3, 4, 5, 6, 7, 8, 9, 10};
    for (size_t i = 0; i < std::size(positions); ++i)
        fit_->setText(*labels_[positions[i]], *inOrder[i]);
    fit_->fit();
}

} // namespace vemo::kairon::pilot_deck
