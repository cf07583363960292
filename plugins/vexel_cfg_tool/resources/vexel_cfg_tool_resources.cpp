#include "vexel_cfg_tool/resources/vexel_cfg_tool_resources.h"

#include <QApplication>
#include <QFile>
#include <QStringList>

#include <mutex>

// Q_INIT_RESOURCE names a function of the global namespace.
static void registerVexelCfgToolResources()
{
    Q_INIT_RESOURCE(pilotdeck_vexel_cfg_tool_ui);
    Q_INIT_RESOURCE(pilotdeck_vexel_cfg_tool_ui_icons);
}

namespace vemo::kairon::pilot_deck {
namespace {

// Qt's file dialogs open as children of the tool's windows and would take
// their large labels and spaced buttons: they get the program's font and
// buttons back, ahead of every rule of the sheet (each root's own rules too).
QString fileDialogRules()
{
    const QFont font = QApplication::font();
    const QString size = font.pointSizeF() > 0 ? QStringLiteral("%1pt").arg(font.pointSizeF())
                                               : QStringLiteral("%1px").arg(font.pixelSize());
    QStringList rules;
    for (const char* root : {"", "#VexelCfgToolAdvForm ", "#VexelCfgHostDlg ", "#VexelCfgCompareForm ",
                             "#VexelCfgBatchUploadForm "}) {
        const QString dialog = QString::fromLatin1(root) + QStringLiteral("QFileDialog");
        rules << QStringLiteral("%1, %1 * { font-family: \"%2\"; font-size: %3; }").arg(dialog, font.family(), size)
              << QStringLiteral("%1 QLabel { color: rgb(230, 230, 230); background: transparent; }").arg(dialog)
              << QStringLiteral("%1 QPushButton { font-size: %2; margin: 0px; padding: 4px 10px; "
                                "background-color: rgb(64, 64, 64); }")
                     .arg(dialog, size)
              << QStringLiteral("%1 QLineEdit { font-size: %2; border: 1px solid rgb(96, 96, 96); }").arg(dialog, size);
    }
    return rules.join(QLatin1Char('\n'));
}

} // namespace

void initVexelCfgToolResources()
{
    static std::once_flag once;
    std::call_once(once, registerVexelCfgToolResources);
}

const QString& vexelCfgToolStyleSheet()
{
    static const QString text = [] {
        initVexelCfgToolResources();
        QFile file(":/PilotdeckVexelCfgTool/res/VexelCfgTool.qss");
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()) + QLatin1Char('\n') + fileDialogRules();
    }();
    return text;
}

} // namespace vemo::kairon::pilot_deck
