#include "vexel_cfg_tool/resources/vexel_cfg_tool_resources.h"

#include <QFile>

#include <mutex>

// Q_INIT_RESOURCE names a function of the global namespace.
static void registerVexelCfgToolResources()
{
    Q_INIT_RESOURCE(pilotdeck_vexel_cfg_tool_ui);
    Q_INIT_RESOURCE(pilotdeck_vexel_cfg_tool_ui_icons);
}

namespace vemo::kairon::pilot_deck {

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
        return QString::fromUtf8(file.readAll());
    }();
    return text;
}

} // namespace vemo::kairon::pilot_deck
