/*
 * Runs xprop on the window's id and parses the owner's id from its output.
 */
#include "support/app/transient_for.h"

#include <QProcess>
#include <QRegularExpression>

namespace vemo::kairon::pilot_deck::test {

WId transientFor(QWidget& window)
{
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(window.winId()), "WM_TRANSIENT_FOR"});
    // A failed start, a run over ten seconds, a crash and a non-zero exit code all give 0.
    if (!xprop.waitForFinished(10000) || xprop.exitStatus() != QProcess::NormalExit || xprop.exitCode() != 0) return 0;
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x200008"; "...: not found." when none.
    static const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
    const QRegularExpressionMatch found = id.match(QString::fromUtf8(xprop.readAllStandardOutput()));
    // Base 16 accepts the 0x prefix, so 0x200008 becomes 2097160.
    return found.hasMatch() ? static_cast<WId>(found.captured(1).toULongLong(nullptr, 16)) : 0;
}

} // namespace vemo::kairon::pilot_deck::test
