/*
 * Saves pictures of widgets and judges whether their texts can be read. A contrast comes from a
 * widget's palette or from sampled pixels, and textContrast then pairs the ratio with its message.
 * unreadableTexts samples the window's picture under each visible child with text, then appends
 * what cutTexts and faintControls find. ProgramStyleSheet and DockedForm change the look or parent
 * of widgets for their lifetime and undo it on destruction.
 */
#include "support/app/screenshot.h"

#include "host_api/widgets/text_contrast.h"
#include "support/app/cut_texts.h"
#include "support/app/faint_controls.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <map>

namespace vemo::kairon::pilot_deck::test {

QString screenshotPath(const QString& fileName)
{
    // Read at run time, not compiled in, so a checkout in another folder reuses cached objects.
    QString folder = qEnvironmentVariable("PILOTDECK_SCREENSHOT_DIR");
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath() + "/../screenshots";
    // Folds the "..", so a default of /b/bin/../screenshots becomes /b/screenshots.
    folder = QDir::cleanPath(folder);
    QDir().mkpath(folder);
    return folder + "/" + fileName;
}

std::string saveScreenshot(QWidget& widget, const std::string& name)
{
    // Pending layouts and paints first, so the picture is what a user would see.
    QCoreApplication::processEvents();
    const QString path = screenshotPath(QString::fromStdString(name) + ".png");
    return widget.grab().save(path) ? path.toStdString() : std::string();
}

// The old sheet is read in the initialiser, before the body replaces it. Nested instances must end
// in reverse order, or an older sheet comes back too early.
ProgramStyleSheet::ProgramStyleSheet() : previous_(qApp->styleSheet())
{
    QFile sheet(":/NrvnPilotDeck/res/PilotDeck.qss");
    // A test that asks for the program's look must not pass in another one.
    if (!sheet.open(QIODevice::ReadOnly)) qFatal("the program's style sheet is not among this test's resources");
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

ProgramStyleSheet::~ProgramStyleSheet()
{
    qApp->setStyleSheet(previous_);
}

DockedForm::DockedForm(QWidget& form) : form_(form), dock_(std::make_unique<QDockWidget>(form.windowTitle()))
{
    // setWidget makes the dock the form's parent, which is why the destructor has to take the form
    // out again.
    dock_->setWidget(&form_);
}

DockedForm::~DockedForm()
{
    // Out of the dock first, so the dock does not delete it.
    form_.setParent(nullptr);
}

TextContrast textContrast(const QColor& text, const QColor& background)
{
    const double ratio = contrastRatio(text, background);
    char line[96];
    std::snprintf(line, sizeof line, "%.2f:1 for %s on %s", ratio, text.name().toLatin1().constData(),
                  background.name().toLatin1().constData());
    return {ratio, line};
}

TextContrast paletteTextContrast(QWidget& widget)
{
    widget.ensurePolished();
    const QPalette& palette = widget.palette();
    const bool onBase = qobject_cast<QAbstractScrollArea*>(&widget) || qobject_cast<QLineEdit*>(&widget);
    return onBase ? textContrast(palette.color(QPalette::Text), palette.color(QPalette::Base))
                  : textContrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window));
}

TextContrast sampledTextContrast(QWidget& widget, const QRect& area)
{
    QCoreApplication::processEvents();
    const QImage picture = widget.grab(area).toImage();
    // The grab holds the area alone, starting at 0,0, so its whole rectangle is sampled rather
    // than area's window coordinates.
    return sampledTextContrast(picture, picture.rect());
}

TextContrast sampledTextContrast(const QImage& picture, const QRect& area)
{
    std::map<QRgb, int> counts;
    // Clipped so that pixel() is never asked outside the picture; an area wholly outside leaves
    // nothing to count.
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[picture.pixel(x, y)];
    // A ratio of 0 lies below the 1:1 of equal colours, so an empty area cannot pass for a
    // readable one.
    if (counts.empty()) return {0, "an empty area"};
    // With 90 pixels of #141414, 6 of #ffffff and 4 of a grey between them, the background is
    // #141414 and the text #ffffff. On a tie the lowest pixel value wins, as the map is ordered
    // and max_element keeps the first.
    const auto common = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const QColor background(common->first);
    // Starting from the background makes an area of one colour compare that colour with itself,
    // the lowest contrast there is.
    QColor text = background;
    for (const auto& [pixel, count] : counts) {
        if (contrastRatio(QColor(pixel), background) > contrastRatio(text, background)) text = QColor(pixel);
    }
    return textContrast(text, background);
}

namespace {

// What a widget shows as text, or empty when it shows none of its own.
QString shownText(QWidget& widget)
{
    if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) return edit->text();
    // An editable combo box shows its text in a child QLineEdit, which findChildren returns as
    // well, so it is left to that edit.
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) return combo->isEditable() ? QString() : combo->currentText();
    if (auto* view = qobject_cast<QTextEdit*>(&widget)) return view->toPlainText();
    return {};
}

} // namespace

std::vector<std::string> unreadableTexts(QWidget& window)
{
    std::vector<std::string> faults;
    // Searches all levels below window, but not window itself.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QString text = shownText(*widget).trimmed();
        // isVisibleTo asks whether the widget would show if window did, so window itself may still
        // be hidden.
        if (text.isEmpty() || !widget->isVisibleTo(&window)) continue;
        const TextContrast contrast = sampledTextContrast(window, QRect(widget->mapTo(&window, QPoint()), widget->size()));
        // The message quotes at most the first 40 characters of the text.
        if (contrast.ratio < readableContrast)
            faults.push_back(text.left(40).toStdString() + ": " + contrast.text);
    }
    const std::vector<std::string> cut = cutTexts(window);
    faults.insert(faults.end(), cut.begin(), cut.end());
    const std::vector<std::string> faint = faintControls(window);
    faults.insert(faults.end(), faint.begin(), faint.end());
    return faults;
}

} // namespace vemo::kairon::pilot_deck::test
