/*
 * Drives the layer list against a real main window and its layer manager. The fixture adds
 * recording layers to the manager, the list mirrors the manager's layers as model rows, and a
 * click on a row goes back to the layer and into the stored settings. The rows are a snapshot:
 * they follow the manager when the window signals a plug-in change or the list is shown, so an
 * index taken earlier can name a layer that has gone.
 */
#include "main/nrvn_layer_setting_widget.h"

#include "main_window_fixture.h"
#include "support/app/recording_layer.h"
#include "support/app/screenshot.h"

#include "host_api/layers/i_layer_manager.h"
#include "main/find_service.h"

#include <QStandardItemModel>
#include <QTest>

namespace vemo::kairon::pilot_deck::test {
namespace {

class LayerSettingWidgetTest : public MainWindowFixture {
protected:
    LayerSettingWidgetTest()
    {
        makeWindow();
        // The manager is looked up after makeWindow(), once the window has put its services
        // together.
        layers = findService<ILayerManager>(*context);
    }

    boost::shared_ptr<RecordingLayer> addLayer(const std::string& id)
    {
        auto layer = boost::make_shared<RecordingLayer>(id, nullptr, "Layer " + id);
        layers->addLayer(layer);
        return layer;
    }
    // Compares the id kept under layerIdRole row by row and gives an invalid index when none
    // matches. Look the row up again after a rebuild, since an old index belongs to the old rows.
    QModelIndex rowOf(NrvnLayerSettingWidget& list, const std::string& id)
    {
        QStandardItemModel* model = list.layerModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->item(row)->data(NrvnLayerSettingWidget::layerIdRole).toString().toStdString() == id)
                return model->index(row, 0);
        }
        return {};
    }
    // For fixture.layer.a the key is layers.fixture.layer.a.visible. The result is boost::none
    // while nothing has been stored, which differs from a stored "false".
    boost::optional<QString> stored(const std::string& id)
    {
        return config().getValue("layers." + QString::fromStdString(id) + ".visible");
    }

    boost::shared_ptr<ILayerManager> layers;
};

TEST_F(LayerSettingWidgetTest, a_click_switches_the_layer_and_stores_it_and_two_restore_both)
{
    const auto layer = addLayer("fixture.layer.a");
    NrvnLayerSettingWidget list(window.get());
    ASSERT_EQ(list.layerModel()->rowCount(), int(layers->layers().size()));
    const QModelIndex index = rowOf(list, "fixture.layer.a");
    ASSERT_TRUE(index.isValid());
    EXPECT_EQ(list.layerModel()->itemFromIndex(index)->text(), "Layer fixture.layer.a");
    EXPECT_FALSE(list.layerModel()->itemFromIndex(index)->isEditable());

    // The slot is called directly, without a mouse event. The layer starts visible, so the first
    // click hides it and the second shows it again.
    list.onLstLayersClicked(index);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(stored("fixture.layer.a"), QString("false"));
    list.onLstLayersClicked(index);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(stored("fixture.layer.a"), QString("true"));
}

TEST_F(LayerSettingWidgetTest, a_layer_gone_since_the_last_rebuild_changes_nothing)
{
    const auto layer = addLayer("fixture.layer.gone");
    NrvnLayerSettingWidget list(window.get());
    const QModelIndex index = rowOf(list, "fixture.layer.gone");
    // The list is not rebuilt here, so the index still has its row while the manager no longer has
    // the layer. The local pointer keeps the layer alive for the check of its visibility.
    layers->removeLayer(layer);
    list.onLstLayersClicked(index);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(stored("fixture.layer.gone"), boost::none);

    emit window->signalPluginStatusChanged();
    EXPECT_FALSE(rowOf(list, "fixture.layer.gone").isValid()) << "plug-in changes rebuild the list";
    addLayer("fixture.layer.new");
    emit window->signalPluginStatusChanged();
    EXPECT_TRUE(rowOf(list, "fixture.layer.new").isValid());

    // No plug-in signal follows the removal, so the empty model has to come from show().
    layers->removeAllLayers();
    list.show();
    EXPECT_EQ(list.layerModel()->rowCount(), 0) << "every show rebuilds the list";
}

TEST_F(LayerSettingWidgetTest, arrow_keys_pass_to_the_window_and_leave_the_row)
{
    NrvnLayerSettingWidget list(window.get());
    list.show();
    // Row 2 has neighbours on both sides, so a Down or Up handled by the view itself would move
    // the current row.
    list.setCurrentIndex(list.layerModel()->index(2, 0));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left}) {
        // A key event starts out accepted, so a false isAccepted() shows that it was really
        // ignored.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&list, &press);
        EXPECT_FALSE(press.isAccepted());
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&list, &release);
        EXPECT_FALSE(release.isAccepted());
    }
    EXPECT_EQ(list.currentIndex().row(), 2);
}

TEST_F(LayerSettingWidgetTest, screenshot_of_the_host_layers_two_hidden)
{
    NrvnLayerSettingWidget list(window.get());
    // Both layers start visible, so one click hides each. The later show() rebuilds the rows, so
    // the picture takes the hidden state from the layers.
    list.onLstLayersClicked(list.layerModel()->index(3, 0));
    list.onLstLayersClicked(list.layerModel()->index(7, 0));
    list.setStyleSheet(list.styleSheet() + "QListView { background-color: rgb(45, 45, 45); color: white; }");
    list.resize(240, 360);
    list.show();
    EXPECT_EQ(list.layerModel()->rowCount(), 13);
    EXPECT_FALSE(saveScreenshot(list, "layer_settings").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
