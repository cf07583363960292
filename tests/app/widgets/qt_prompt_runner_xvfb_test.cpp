// Qt's own boxes and the program's dialogs through the program's runner on
// the xcb platform of the run's Xvfb, with no window manager: what Qt and the
// program place themselves. A box or dialog opens centred over the window it
// belongs to and is that window's transient (the window manager keeps it
// above it), also when it was given no parent or one whose window is hidden.
#include "host_api/widgets/qt_prompt_runner.h"

#include "program/desktop.h"
#include "support/app/area_like_dialog.h"
#include "support/app/qt_printers.h"
#include "support/app/screenshot.h"
#include "support/app/transient_for.h"
#include "support/temp_folder.h"
#include "support/window_exposed.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Where a box or dialog came up, read while it was up.
struct ShownReading {
    bool seen = false;
    QRect frame;
    QWidget* window = nullptr;
    WId transientFor = 0;
};

// Runs ask, which shows a modal dialog through the Qt runner, and reads the
// dialog once it is up; the screen with it on it is saved as picture. The
// dialog is closed within the deadline.
ShownReading readWhileUp(const std::function<void()>& ask, const QString& picture)
{
    ShownReading reading;
    QElapsedTimer clock;
    clock.start();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            if (clock.elapsed() <= 10000) return;
            look.stop();
            // Never up as the modal one: closed all the same, so that the case fails instead of hanging.
            for (QWidget* shown : QApplication::topLevelWidgets()) {
                auto* stray = qobject_cast<QDialog*>(shown);
                if (stray != nullptr && stray->isVisible()) stray->reject();
            }
            return;
        }
        look.stop();
        QApplication::processEvents();
        reading.seen = true;
        reading.frame = dialog->frameGeometry();
        reading.window = dialog->parentWidget() != nullptr ? dialog->parentWidget()->window() : nullptr;
        reading.transientFor = transientFor(*dialog);
        QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, 1280, 900).save(screenshotPath(picture));
        dialog->reject();
    });
    look.start(20);
    ask();
    return reading;
}

// A main window, a tool window of its own (as the configuration tool's), the
// one the operator is in, and a window shown once and closed, as a dialog
// that went away before its answer came.
class QtPromptRunnerPlacement : public testing::Test {
protected:
    QtPromptRunnerPlacement()
    {
        main.setWindowTitle("Pilotdeck");
        main.setCentralWidget(robots);
        main.setGeometry(40, 40, 900, 640);
        main.show();
        tool.setWindowTitle("Config Tool");
        tool.setGeometry(560, 300, 640, 480);
        tool.show();
        closed.setGeometry(0, 0, 300, 200);
        closed.show();
    }
    void SetUp() override
    {
        ASSERT_TRUE(pilotdeck::test::waitExposed(&main) && pilotdeck::test::waitExposed(&tool) &&
                    pilotdeck::test::waitExposed(&closed));
        closed.hide();
    }
    // A closed dialog gives the focus back to its own window: the operator goes back to the tool.
    void backToTool()
    {
        tool.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tool, 10000));
    }
    struct Case {
        const char* label;
        QWidget* parent;
        QWidget* over;
        QString picture;
    };
    // Asked over a shown window, with no parent and over a closed window; kind names the pictures.
    std::vector<Case> cases(const QString& kind)
    {
        return {
            {"a button of the main window", robots, &main, kind + "_over_its_parent_window.png"},
            {"no parent", nullptr, &tool, kind + "_without_parent_over_active_window.png"},
            {"a button of a closed window", gone, &tool, kind + "_of_closed_window_over_active_window.png"},
        };
    }
    static void expectCentredOver(const QRect& frame, const QWidget& over, const char* label)
    {
        const QPoint offCentre = frame.center() - over.frameGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 2) << label << ": " << frame << " over " << over.frameGeometry();
    }

    QMainWindow main;
    QPushButton* const robots = new QPushButton("Robots");
    QWidget tool;
    QWidget closed;
    QPushButton* const gone = new QPushButton("Connect", &closed);
};

TEST_F(QtPromptRunnerPlacement, a_box_opens_centred_over_the_window_it_belongs_to_as_its_transient)
{
    for (const Case& c : cases("box")) {
        backToTool();
        MessageBoxPrompt prompt;
        prompt.icon = QMessageBox::Critical;
        prompt.title = "Connection Failed";
        prompt.text = "Could not connect to 127.0.0.1:17911: no answer came in time.";
        prompt.parent = c.parent;
        const ShownReading box = readWhileUp([&] { QtPromptRunner().askMessageBox(prompt); }, c.picture);
        ASSERT_TRUE(box.seen) << c.label;
        EXPECT_EQ(box.window, c.over) << c.label;
        EXPECT_EQ(box.transientFor, c.over->winId()) << c.label;
        expectCentredOver(box.frame, *c.over, c.label);
    }
}

TEST_F(QtPromptRunnerPlacement, a_dialog_opens_centred_over_the_window_it_belongs_to_as_its_transient)
{
    for (const Case& c : cases("dialog")) {
        backToTool();
        AreaLikeDialog dialog(c.parent);
        const ShownReading shown = readWhileUp([&] { QtPromptRunner().runDialog(dialog); }, c.picture);
        ASSERT_TRUE(shown.seen) << c.label;
        EXPECT_EQ(shown.transientFor, c.over->winId()) << c.label;
        expectCentredOver(shown.frame, *c.over, c.label);
    }

    // Qt's own file chooser asked over a closed window: over the one the operator is in.
    backToTool();
    pilotdeck::test::TempFolder empty;
    FilePrompt files = homeFilePrompt(gone, "Load Map", "Maps (*.nvcm)");
    files.directory = QString::fromStdString(empty.path());
    const ShownReading chooser = readWhileUp([&] { QtPromptRunner().chooseOpenFile(files); },
                                             "file_chooser_of_closed_window_over_active_window.png");
    ASSERT_TRUE(chooser.seen);
    EXPECT_EQ(chooser.transientFor, tool.winId());
    expectCentredOver(chooser.frame, tool, "file chooser");

    // Placed by its caller, beside what it is about: it stays there.
    backToTool();
    AreaLikeDialog placed(nullptr);
    placed.move(120, 90);
    const ShownReading shown = readWhileUp([&] { QtPromptRunner().runDialog(placed); }, "dialog_placed_by_caller.png");
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(shown.frame.topLeft(), QPoint(120, 90));
    EXPECT_EQ(shown.transientFor, tool.winId());
}

// A form made without a parent, as the map id tool's: a file chosen through Qt's
// own chooser, then a field of its own to type in.
class MapIdLikeForm : public QDialog {
public:
    explicit MapIdLikeForm(const QString& folder)
    {
        setWindowTitle("Set Map Id");
        auto* form = new QFormLayout(this);
        auto* select = new QPushButton("Select");
        form->addRow("Map File:", mapFile);
        form->addRow(select);
        form->addRow("New Map Id:", newId);
        resize(460, 200);
        connect(select, &QPushButton::clicked, this, [this, folder] {
            FilePrompt prompt = homeFilePrompt(this, "Select a map file", "*.nvcm");
            prompt.directory = folder;
            mapFile->setText(QtPromptRunner().chooseOpenFile(prompt).path);
        });
    }
    QLineEdit* const mapFile = new QLineEdit;
    QLineEdit* const newId = new QLineEdit;
};

// Real X input with no window manager, as the program's tour gives it: a click
// on the field, the X focus given to the window under the pointer.
bool focusByClick(QLineEdit& field)
{
    const QPoint centre = field.mapToGlobal(field.rect().center());
    click(centre);
    focusWindowAt(centre);
    return QTest::qWaitFor([&] { return field.hasFocus(); }, 5000);
}

TEST_F(QtPromptRunnerPlacement, a_field_of_a_parentless_form_takes_the_focus_once_a_file_chooser_from_it_closed)
{
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, 10000));
    pilotdeck::test::TempFolder folder;
    const QString file = QString::fromStdString(folder.file("office.nvcm"));
    {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    MapIdLikeForm form(QString::fromStdString(folder.path()));
    bool chooserTyped = false;
    bool fieldFocused = false;
    QElapsedTimer clock;
    clock.start();
    QTimer step;
    // One look at a time from the innermost event loop: the chooser's exec runs inside the click's handler.
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (clock.elapsed() > 30000) {
            step.stop();
            if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != &form)
                static_cast<QDialog*>(modal)->reject();
            form.reject();
            return;
        }
        QWidget* const modal = QApplication::activeModalWidget();
        if (!chooserTyped && modal == &form && form.isActiveWindow() && form.mapFile->text().isEmpty()) {
            auto* select = form.findChild<QPushButton*>();
            click(select->mapToGlobal(select->rect().center()));
            return;
        }
        if (!chooserTyped && modal != nullptr && modal != &form && modal->isActiveWindow()) {
            auto* name = modal->findChild<QLineEdit*>("fileNameEdit");
            if (name == nullptr || !focusByClick(*name)) return;
            chooserTyped = true;
            pressKeys({"ctrl+a"});
            typeText(file);
            pressKeys({"Return"});
            return;
        }
        if (chooserTyped && modal == &form && !form.mapFile->text().isEmpty()) {
            step.stop();
            fieldFocused = focusByClick(*form.newId);
            QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, 1280, 900).save(
                screenshotPath("map_id_form_after_file_chooser.png"));
            form.reject();
        }
    });
    step.start(200);
    QtPromptRunner().runDialog(form);
    step.stop();
    ASSERT_TRUE(chooserTyped) << "the chooser never took the path";
    EXPECT_EQ(form.mapFile->text(), file);
    EXPECT_TRUE(fieldFocused) << "the form's field never took the focus";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
