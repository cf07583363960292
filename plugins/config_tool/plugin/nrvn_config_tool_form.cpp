#include "config_tool/plugin/nrvn_config_tool_form.h"

#include "config_tool/plugin/config_tool_plugin.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>

#include <utility>

namespace vemo::kairon::pilot_deck {

NrvnConfigToolForm::NrvnConfigToolForm(boost::shared_ptr<ConfigToolPlugin> plugin, QWidget* parent)
    : QMainWindow(parent), plugin_(std::move(plugin))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NrvnConfigToolForm"));
    resize(1129, 686);
    setMinimumSize(1100, 600);
    setWindowIcon(QIcon(QStringLiteral(":/PilotdeckConfigToolPlugin/res/KaironConfigTool.png")));
    setWindowTitle(QCoreApplication::translate("NrvnConfigToolForm", "Kairon Config Tool"));
}

NrvnConfigToolForm::~NrvnConfigToolForm() = default;

void NrvnConfigToolForm::closeEvent(QCloseEvent* event)
{
    emit plugin_->signalAgent().signalAfterConfigToolFormClose();
    QMainWindow::closeEvent(event);
}

} // namespace vemo::kairon::pilot_deck
