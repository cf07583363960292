// The one way a status label reports a failure: the sentence, in the
// operator's language and naming what failed, as its text; the raw text (a
// reader's, parser's or robot's own message) as its tool tip and in the log,
// never in the text. The label keeps the text shown here (shownFailure), so
// tests find a failure-coloured label whose text came some other way. Tests
// watch every failure shown here. GUI thread.
#pragma once

#include <QString>

#include <functional>

class QLabel;

namespace vemo::kairon::pilot_deck {

void showFailureLabel(QLabel& label, const QString& sentence, const QString& details = {});

// The text the last showFailureLabel gave label; empty when none did.
QString shownFailure(const QLabel& label);

// Hands every sentence shown from now on to watcher first (tests check its
// words); an empty watcher stops watching.
void watchFailureLabels(std::function<void(const QString& sentence)> watcher);

} // namespace vemo::kairon::pilot_deck
