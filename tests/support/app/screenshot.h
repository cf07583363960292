// Where tests save what a person should look at: build/test/screenshots/ (the
// folder beside the test executables' folder, or PILOTDECK_SCREENSHOT_DIR when
// set), made when missing. GUI thread.
#pragma once

#include <QColor>
#include <QImage>
#include <QDockWidget>
#include <QRect>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace vemo::kairon::pilot_deck::test {

// The full path of fileName ("workspace_overlay.png") in the screenshot folder.
QString screenshotPath(const QString& fileName);

// Saves what the widget shows as <name>.png there; the saved file's path, or
// empty when it could not be written.
std::string saveScreenshot(QWidget& widget, const std::string& name);

// The program's own style sheet on the whole application while it lives, as
// the program applies it at start; the previous one comes back after.
class ProgramStyleSheet {
public:
    ProgramStyleSheet();
    ~ProgramStyleSheet();
    ProgramStyleSheet(const ProgramStyleSheet&) = delete;
    ProgramStyleSheet& operator=(const ProgramStyleSheet&) = delete;

private:
    QString previous_;
};

// A plug-in's form inside a dock, as the main window shows it (the program's
// style sheet colours dock contents), handed back to its owner on destruction.
class DockedForm {
public:
    explicit DockedForm(QWidget& form);
    ~DockedForm();
    DockedForm(const DockedForm&) = delete;
    DockedForm& operator=(const DockedForm&) = delete;
    QDockWidget& dock() { return *dock_; }

private:
    QWidget& form_;
    std::unique_ptr<QDockWidget> dock_;
};

// The WCAG contrast of a text colour on its background, for an assertion's
// message: "4.62:1 for #ff0000 on #141414".
struct TextContrast {
    double ratio;
    std::string text;
};
TextContrast textContrast(const QColor& text, const QColor& background);

// What the widget's own texts are drawn in once styled: its palette's text
// colour on its background, both of the role the widget paints with
// (WindowText on Window for labels and menus, Text on Base for views and
// edits). Polishes the widget first, so style sheets are in its palette.
TextContrast paletteTextContrast(QWidget& widget);

// What a text in area of the widget's picture reads like: the background is
// the area's most common colour, the text the pixel that stands out from it
// most (a glyph's core, where anti-aliasing does not blend).
TextContrast sampledTextContrast(QWidget& widget, const QRect& area);
// The same over an area of a picture already taken (a rendered 3D frame).
TextContrast sampledTextContrast(const QImage& picture, const QRect& area);

// The texts of window's visible labels, buttons, edits, combo boxes and text
// views that read below readableContrast where they are drawn in window's
// picture (so a transparent label is measured on what shows through), one
// "what: contrast" each, then the texts cut short (cutTexts) and the controls
// whose parts do not show (faintControls); empty when every text reads whole.
std::vector<std::string> unreadableTexts(QWidget& window);

} // namespace vemo::kairon::pilot_deck::test
