// The "Onlineslam Log" dialog behind the viewer's "Filter setting": the levels
// shown, the sources included and excluded, and as a fourth page the robot's
// own log publishing (only once the robot's configuration was read; a note
// says while it is read and when it was not). "Ok" writes the three values to
// the viewer. Run through the prompt runner. GUI thread.
#pragma once

#include <QDialog>
#include <QModelIndex>

#include <boost/shared_ptr.hpp>

class QCheckBox;
class QLabel;
class QListView;
class QMenu;
class QStandardItemModel;
class QTabWidget;

namespace vemo::kairon::pilot_deck::log_view {

class NrvnLineEdit;
class NrvnListView;
class NrvnPeerLogForm;
class PeerLogPlugin;
class RobotLogConfigWidget;

class NrvnFilterForm : public QDialog {
    Q_OBJECT

public:
    NrvnFilterForm(boost::shared_ptr<PeerLogPlugin> plugin, NrvnPeerLogForm* viewer);

    QTabWidget* tabs() const { return tabs_; }
    QStandardItemModel* levels() const { return levels_; }
    QStandardItemModel* includes() const { return includes_; }
    QStandardItemModel* excludes() const { return excludes_; }
    QListView* includeList() const { return includeList_; }
    NrvnListView* excludeList() const { return excludeList_; }
    QCheckBox* allBox() const { return all_; }
    NrvnLineEdit* excludeEntry() const { return excludeEntry_; }
    // Null when the robot's configuration could not be read; not among the
    // tabs while it is first read.
    RobotLogConfigWidget* robotPage() const { return robotPage_; }
    // What the dialog says of the robot's own settings; hidden when all is well.
    QLabel* robotNote() const { return robotNote_; }

public slots:
    void onIncludeSourcesClicked(QModelIndex index);
    void onBtnAllClicked();
    void onBtnOkClicked();
    void onBtnCancelClicked();
    void onBtnAddExcludeClicked();
    void onIncludeSourceMenu(const QPoint& position);
    void onCopyMenuClicked(bool checked);
    void onAddToIncludeClicked(bool checked);

private slots:
    void onRobotPageChanged();

private:
    void initialiseFromViewer();
    QStringList selectedIncludes() const;

    const boost::shared_ptr<PeerLogPlugin> plugin_;
    NrvnPeerLogForm* const viewer_;
    QTabWidget* tabs_ = nullptr;
    QStandardItemModel* levels_ = nullptr;
    QStandardItemModel* includes_ = nullptr;
    QStandardItemModel* excludes_ = nullptr;
    QListView* includeList_ = nullptr;
    NrvnListView* excludeList_ = nullptr;
    QCheckBox* all_ = nullptr;
    NrvnLineEdit* excludeEntry_ = nullptr;
    RobotLogConfigWidget* robotPage_ = nullptr;
    QLabel* robotNote_ = nullptr;
    QMenu* menu_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck::log_view
