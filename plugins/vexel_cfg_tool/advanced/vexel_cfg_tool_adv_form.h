// The window of work mode 1: the device's configuration page by page (LIDAR,
// Sensors, then one generated page per configuration group), selected from a
// menu on the left, with a tool bar that uploads the edited configuration,
// exports it to files, or resets the device. GUI thread; the agent's results
// arrive queued.
#pragma once

#include <QMainWindow>

#include <boost/shared_ptr.hpp>
#include <json/json.h>

#include <functional>
#include <vector>

class QListWidget;
class QPushButton;
class QStackedWidget;

namespace vemo::kairon::pilot_deck {

class VexelCfgToolCtrl;
class WidgetBase;

class VexelCfgToolAdvForm : public QMainWindow {
    Q_OBJECT

public:
    struct cfg_out_data_t {
        Json::Value baseUserCfg;
        Json::Value kaironCustomizedCfg;
    };
    struct pageMenuEntry {
        QString name;
        QString objectName;
        QPushButton* button;
    };

    explicit VexelCfgToolAdvForm(boost::shared_ptr<VexelCfgToolCtrl> controller);
    ~VexelCfgToolAdvForm() override;

    // Every page loads the base user document, then the merged kairon one.
    void loadPages();
    // The working data's documents as the pages save them.
    boost::shared_ptr<cfg_out_data_t> generateOutput();
    // Nothing for a name without an entry or a page.
    void selectPage(const QString& name);
    int findPageIndex(const QString& objectName) const;
    static QString pageObjectName(const QString& name);

    const std::vector<pageMenuEntry>& menuEntries() const { return menu_; }
    QStackedWidget& pages() const { return *stack_; }
    QListWidget& menuList() const { return *menuList_; }
    QPushButton& uploadButton() const { return *uploadButton_; }
    QPushButton& exportButton() const { return *exportButton_; }
    QPushButton& resetButton() const { return *resetButton_; }
    const QString& lastHost() const { return lastHost_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onCfgPageMenuTabButtonClicked();
    void onBtnUploadClicked();
    void onSigResultGetHostInfo(int result, const QString& host);
    void onSigResultResetConfig(int result);
    void generateCfgAndStartUpload_();
    void onBtnExportClicked();
    void onBtnResetClicked();

private:
    void buildToolBar(QWidget& frame);
    void addMenuEntry(const QString& name);
    void addPage(QWidget* page, const QString& name);
    void buildPages();
    void startHostQuery();
    // The pages that load and save configuration, in stack order.
    void forEachConfigPage(const std::function<void(WidgetBase&)>& visit) const;
    const pageMenuEntry* entryOf(const QObject* button) const;
    void showPage(const pageMenuEntry& entry, int index);

    boost::shared_ptr<VexelCfgToolCtrl> controller_;
    const QString lidarPageName_;
    const QString sensorsPageName_;
    std::vector<pageMenuEntry> menu_;
    QString lastHost_;
    QListWidget* menuList_;
    QStackedWidget* stack_;
    QPushButton* uploadButton_;
    QPushButton* exportButton_;
    QPushButton* resetButton_;
    QMetaObject::Connection hostQuery_;
    QMetaObject::Connection resetQuery_;
};

} // namespace vemo::kairon::pilot_deck
