// The map id tool: gives the rectangle-area layer of a ".nvcm" file a new
// UUID and saves the whole map, to the loaded file or to a path typed into the
// file field. Works on files only, never with a robot. Messages go through the
// prompt runner without a parent, each naming the file or the id it is about.
// GUI thread.
#pragma once

#include <QDialog>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace Ui {
class NrvnSetMapIdForm;
}

namespace vemo::robot_platforms::objects {
class CompositeMap;
class RectangleAreaMapLayer;
}

class NrvnSetMapIdForm : public QDialog {
    Q_OBJECT

public:
    explicit NrvnSetMapIdForm(QWidget* parent = nullptr);
    ~NrvnSetMapIdForm() override;

    // Reads the file and finds its rectangle-area layer. Without one, Current
    // Map Id is cleared and Save disabled.
    void loadMapFile(const QString& path);

private slots:
    void onBtnSelect();
    void onBtnSave();

private:
    void forgetLayer();

    std::unique_ptr<Ui::NrvnSetMapIdForm> form_;
    boost::shared_ptr<vemo::robot_platforms::objects::CompositeMap> map_;
    boost::shared_ptr<vemo::robot_platforms::objects::RectangleAreaMapLayer> layer_;
};
