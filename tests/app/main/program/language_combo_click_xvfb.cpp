// The Language dialog's combo box opens its list on a plain left click, with
// real X input through xdotool, as the dialog sits modal over the program's
// main window under a real window manager.
#include "main/nrvn_language_dlg.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "program/desktop.h"
#include "small_screen_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

// What a click on one place of the combo box did.
struct Click {
    std::string where;
    bool listOpened = false;
    QString shownText;
};

class LanguageComboClickTest : public SmallScreenTest {};

// Clicks the point of the combo box (its own coordinates) and waits for its list.
Click clickCombo(QComboBox& combo, QPoint at, const std::string& where)
{
    Click click;
    click.where = where;
    test::click(combo.mapToGlobal(at));
    QWidget& list = *combo.view()->window();
    click.listOpened = QTest::qWaitFor([&] { return combo.view()->isVisible(); }, 5000);
    click.shownText = combo.currentText();
    if (click.listOpened) {
        // For the picture: the X server shows what the list drew of itself.
        const QImage drawn = list.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect onScreen(list.mapToGlobal(QPoint(0, 0)), list.size());
        const QPoint probe(drawn.width() / 2, drawn.height() / 2);
        static_cast<void>(QTest::qWaitFor(
            [&] { return grabScreen(onScreen).convertToFormat(QImage::Format_RGB32).pixel(probe) == drawn.pixel(probe); },
            5000));
        saveScreen(QString::fromStdString("language_combo_open_" + where));
        combo.hidePopup();
        static_cast<void>(QTest::qWaitFor([&] { return !combo.view()->isVisible(); }, 5000));
    }
    return click;
}

TEST_F(LanguageComboClickTest, a_plain_click_on_the_text_or_the_arrow_opens_the_list)
{
    std::vector<Click> clicks;
    bool dialogActive = false;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        QTimer::singleShot(0, &window, [&] {
            NrvnLanguageDlg dialog(&window);
            auto* combo = dialog.findChild<QComboBox*>("cmbLanguage");
            ASSERT_NE(combo, nullptr);
            QTimer::singleShot(0, &dialog, [&] {
                dialogActive = QTest::qWaitFor([&] { return dialog.isActiveWindow(); }, 10000);
                const QRect box = combo->rect();
                // Where a person aims: the shown name, and the arrow at the right end.
                clicks.push_back(clickCombo(*combo, QPoint(box.width() / 3, box.height() / 2), "text"));
                clicks.push_back(clickCombo(*combo, QPoint(box.width() - 6, box.height() / 2), "arrow"));
                dialog.reject();
            });
            dialog.exec();
            window.close();
        });
    };
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(dialogActive);
    ASSERT_EQ(clicks.size(), 2u);
    for (const Click& click : clicks) {
        EXPECT_TRUE(click.listOpened) << "a click on the combo's " << click.where << " left its list closed";
        EXPECT_EQ(click.shownText.toStdString(), "Local Language Setting") << click.where;
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
