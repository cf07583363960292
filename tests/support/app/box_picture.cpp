#include "support/app/box_picture.h"

#include "host_api/widgets/qt_prompt_runner.h"
#include "support/app/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace vemo::kairon::pilot_deck::test {

std::string saveBoxPicture(const MessageBoxPrompt& prompt, const std::string& name)
{
    const ProgramStyleSheet programLook;
    std::string saved;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMessageBox*>(window); shown != nullptr && shown->isVisible()) box = shown;
        if (box == nullptr) return;
        look.stop();
        // The details button is the box's one action button.
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::ActionRole) button->click();
        QApplication::processEvents();
        saved = saveScreenshot(*box, name);
        box->done(QMessageBox::Ok);
    });
    look.start(10);
    MessageBoxPrompt shown = prompt;
    shown.parent = nullptr;
    QtPromptRunner().askMessageBox(shown);
    return saved;
}

} // namespace vemo::kairon::pilot_deck::test
