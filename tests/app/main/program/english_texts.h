// What of a window a person reads that is still English: the shown texts of
// its window titles, buttons, labels, group boxes, docks, tabs, menus, tool
// tips, place-holders, the items of fixed choices, the options of lists and
// the headers of tables and trees. Values (edits, spin boxes, editable
// choices, table and tree rows) are data and are not read. A text counts as English while a Latin word of
// two letters or more is left once rich-text tags and what reads the same in
// every language (same_in_every_language.txt beside the test executables, the
// translation check's list) are taken out. GUI thread.
#pragma once

#include <QString>

#include <string>
#include <vector>

class QTabWidget;
class QWidget;

namespace vemo::kairon::pilot_deck::test {

bool readsEnglish(const QString& text);

// The English texts of the window and its visible children, each once.
std::vector<std::string> englishTexts(QWidget& window);

// englishTexts over each page of the tabs in turn; the tabs end on the page titled last.
std::vector<std::string> englishTextsOfEveryPage(QWidget& window, QTabWidget& tabs, const QString& last);

// Appends what is not in into yet.
void addNew(std::vector<std::string>& into, const std::vector<std::string>& found);

} // namespace vemo::kairon::pilot_deck::test
