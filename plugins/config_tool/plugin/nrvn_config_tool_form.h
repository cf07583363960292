// The robot configuration editor window. For now only its frame: title, icon
// and size; closing it hands it back to the plug-in, which deletes it once the
// close event is over. A top-level window; GUI thread.
#pragma once

#include <QMainWindow>

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class ConfigToolPlugin;

class NrvnConfigToolForm : public QMainWindow {
    Q_OBJECT

public:
    explicit NrvnConfigToolForm(boost::shared_ptr<ConfigToolPlugin> plugin, QWidget* parent = nullptr);
    ~NrvnConfigToolForm() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const boost::shared_ptr<ConfigToolPlugin> plugin_;
};

} // namespace vemo::kairon::pilot_deck
