/*
 * Walks a window's widget tree, collects the strings each widget shows according to its type, and
 * keeps those that still hold a Latin word once the excused names are cut out.
 * englishTextsOfEveryPage turns the pages and calls englishTexts for each; that passes what
 * shownTexts gathers through readsEnglish and merges the hits with addNew. The excuse list is read
 * from disk at the first readsEnglish call and kept for the rest of the process.
 */
#include "english_texts.h"

#include "support/test_executable.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>

#include <algorithm>

namespace vemo::kairon::pilot_deck::test {
namespace {

QRegularExpression sameInEveryLanguage()
{
    QFile file(QString::fromStdString(pilotdeck::test::besideTestExecutable("same_in_every_language.txt")));
    // Each line of the list is a regular expression of its own, joined unescaped as one
    // alternative. The first alternative that fits wins, so with "Map" listed before "Mapper" the
    // text "Mapper" leaves "per" and counts as English. The tag pattern goes in first because a
    // tag such as <br> would itself pass for a word.
    QStringList names{"<[^>]*>"};
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream lines(&file);
        while (!lines.atEnd()) {
            const QString line = lines.readLine().trimmed();
            if (!line.isEmpty() && !line.startsWith('#')) names << line;
        }
    }
    // Without the list nothing is excused, and the first product name fails the test.
    return QRegularExpression(names.join('|'));
}

// The texts a header shows, in either direction.
QStringList headerTexts(const QHeaderView& header)
{
    QStringList texts;
    const QAbstractItemModel* model = header.model();
    if (model == nullptr || header.isHidden()) return texts;
    for (int section = 0; section < header.count(); ++section)
        if (!header.isSectionHidden(section))
            texts << model->headerData(section, header.orientation(), Qt::DisplayRole).toString();
    return texts;
}

// The checkable items of a view: options a person ticks (the layers), not rows of data.
QStringList optionTexts(const QAbstractItemView& view)
{
    QStringList texts;
    const QAbstractItemModel* model = view.model();
    if (model == nullptr) return texts;
    // Only the first column of the rows directly under the view's root is looked at; nested rows
    // are not visited.
    for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
        const QModelIndex item = model->index(row, 0, view.rootIndex());
        if (model->flags(item) & Qt::ItemIsUserCheckable) texts << item.data(Qt::DisplayRole).toString();
    }
    return texts;
}

// What the widget itself shows as text a person reads.
QStringList shownTexts(QWidget& widget)
{
    // Unset texts may go in as empty strings, since no word is found in them.
    QStringList texts{widget.toolTip()};
    if (widget.isWindow() || qobject_cast<QDockWidget*>(&widget)) texts << widget.windowTitle();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) texts << button->text();
    if (auto* label = qobject_cast<QLabel*>(&widget)) texts << label->text();
    if (auto* box = qobject_cast<QGroupBox*>(&widget)) texts << box->title();
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) texts << edit->placeholderText();
    // A QHeaderView is also a QAbstractItemView, so it has to be tested first or its titles would
    // be skipped in favour of checkable items.
    if (auto* header = qobject_cast<QHeaderView*>(&widget))
        texts << headerTexts(*header);
    else if (auto* view = qobject_cast<QAbstractItemView*>(&widget))
        texts << optionTexts(*view);
    if (auto* tabs = qobject_cast<QTabBar*>(&widget))
        for (int tab = 0; tab < tabs->count(); ++tab) texts << tabs->tabText(tab) << tabs->tabToolTip(tab);
    if (auto* choice = qobject_cast<QComboBox*>(&widget); choice && !choice->isEditable())
        for (int item = 0; item < choice->count(); ++item) texts << choice->itemText(item);
    if (auto* menu = qobject_cast<QMenu*>(&widget))
        for (const QAction* action : menu->actions()) texts << action->text();
    return texts;
}

} // namespace

bool readsEnglish(const QString& text)
{
    static const QRegularExpression names = sameInEveryLanguage();
    // Two letters at least, so a shortcut letter passes: "文件(&F)" has only the lone F.
    static const QRegularExpression word("[A-Za-z]{2,}");
    QString rest = text;
    return rest.remove(names).contains(word);
}

std::vector<std::string> englishTexts(QWidget& window)
{
    std::vector<std::string> english;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren returns descendants at every depth but not the window itself. The window must
    // be shown beforehand, as otherwise only its menus are read.
    widgets.push_front(&window);
    for (QWidget* widget : widgets) {
        // A menu is read whole when it opens; its owner's actions are in it.
        if (!widget->isVisible() && !qobject_cast<QMenu*>(widget)) continue;
        for (const QString& text : shownTexts(*widget))
            if (readsEnglish(text)) addNew(english, {text.toStdString()});
    }
    return english;
}

std::vector<std::string> englishTextsOfEveryPage(QWidget& window, QTabWidget& tabs, const QString& last)
{
    std::vector<std::string> english;
    for (int page = 0; page < tabs.count(); ++page) {
        tabs.setCurrentIndex(page);
        QApplication::processEvents();
        addNew(english, englishTexts(window));
    }
    // Without a page of that title the tabs stay on their final page; with several, the rightmost
    // is chosen.
    for (int page = 0; page < tabs.count(); ++page)
        if (tabs.tabText(page) == last) tabs.setCurrentIndex(page);
    return english;
}

void addNew(std::vector<std::string>& into, const std::vector<std::string>& found)
{
    for (const std::string& text : found)
        if (std::find(into.begin(), into.end(), text) == into.end()) into.push_back(text);
}

} // namespace vemo::kairon::pilot_deck::test
