/*
 * Takes pictures of a message box while it is open, alone or laid over a window on a drawn screen.
 * The runner's call blocks until the box closes, so a timer set going beforehand finds the box,
 * opens its details, hands it to a callback and closes it. The callbacks leave the saved result in
 * a local variable of the caller.
 */
#include "support/app/box_picture.h"

#include "host_api/widgets/qt_prompt_runner.h"
#include "support/app/screen_picture.h"
#include "support/app/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <functional>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

namespace {

// Runs the prompt through the Qt runner in the program's look and hands the
// shown box, its details opened, to take before it closes.
void withShownBox(const MessageBoxPrompt& prompt, const std::function<void(QMessageBox&)>& take)
{
    const ProgramStyleSheet programLook;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMessageBox*>(window); shown != nullptr && shown->isVisible()) box = shown;
        if (box == nullptr) return;
        // Stopped before any events are processed, or the timer could fire again inside this
        // handler and take the box twice.
        look.stop();
        // The details button is the box's one action button.
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::ActionRole) button->click();
        // Lets the box lay itself out with its details open before its size is read.
        QApplication::processEvents();
        take(*box);
        // Ends the blocking call below.
        box->done(QMessageBox::Ok);
    });
    look.start(10);
    // A copy, since the prompt is const and the box is to have no parent.
    MessageBoxPrompt shown = prompt;
    shown.parent = nullptr;
    QtPromptRunner().askMessageBox(shown);
}

} // namespace

std::string saveBoxPicture(const MessageBoxPrompt& prompt, const std::string& name)
{
    std::string saved;
    withShownBox(prompt, [&](QMessageBox& box) { saved = saveScreenshot(box, name); });
    return saved;
}

std::string saveBoxOverWindow(const MessageBoxPrompt& prompt, QWidget* window, const QRect& frame, const QSize& screen,
                              const std::string& name)
{
    std::string saved;
    withShownBox(prompt, [&](QMessageBox& box) {
        std::vector<PlacedWindow> windows;
        if (window != nullptr) {
            // The window takes its frame's size, and its layout settles before the picture.
            window->resize(frame.size());
            QApplication::processEvents();
            windows.push_back({window, frame});
        }
        // Centres the box: 400 by 200 on an 800 by 600 screen starts at (200, 200).
        const QRect boxFrame(QPoint((screen.width() - box.width()) / 2, (screen.height() - box.height()) / 2),
                             box.size());
        windows.push_back({&box, boxFrame});
        saved = saveScreenPicture(screen, windows, name);
    });
    return saved;
}

} // namespace vemo::kairon::pilot_deck::test
