// What a shown file dialog of Qt's own shows a user: the detail columns whose
// texts do not read whole, and how wide its tool buttons draw their icons.
// The file dialog tests check these. GUI thread.
#pragma once

#include <map>
#include <string>
#include <vector>

class QFileDialog;

namespace vemo::kairon::pilot_deck::test {

// One "Size: needs 70 px, has 62 px" for a column narrower than its shown rows
// need, one "Date Modified: ends at 672 px, past the view's 653 px" for a column
// past the view's right edge; empty when every column reads whole.
std::vector<std::string> cutColumns(QFileDialog& dialog);

// Each visible tool button's object name and the width of what it draws over its
// own background: its icon's, 16 px for Qt's arrows, a few for a squeezed dot.
std::map<std::string, int> toolIconWidths(QFileDialog& dialog);

} // namespace vemo::kairon::pilot_deck::test
