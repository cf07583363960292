/*
 * Loads a QML scene with an engine of its own and embeds its window in a widget, or logs the error
 * and puts an empty widget there.
 */
#include "framegrabber/scanview/embedded_scene.h"

#include "framegrabber/scan/lidar_data_notifier.h"

#include "system/util/logger.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>
#include <QWidget>

namespace vemo::kairon::pilot_deck {

EmbeddedScene::EmbeddedScene(QWidget* parent, const QString& source, LidarDataNotifier* notifier)
    : engine_(std::make_unique<QQmlEngine>())
{
    // Set before create(), so the scene's bindings find the notifier when they are first
    // evaluated.
    engine_->rootContext()->setContextProperty(QStringLiteral("lidarDataNotifier"), notifier);
    QQmlComponent component(engine_.get(), QUrl(source));
    QObject* root = component.create();
    window_ = qobject_cast<QQuickWindow*>(root);
    if (window_) {
        container_ = QWidget::createWindowContainer(window_, parent);
    } else {
        // Either null, which delete accepts, or an object that is no window.
        delete root;
        const system::util::Logger log("FrameGrabber.Scene");
        log.error("cannot build scene %s: %s", source.toUtf8().constData(),
                  component.errorString().toUtf8().constData());
        container_ = new QWidget(parent);
    }
    container_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    container_->setMinimumSize(100, 100);
}

EmbeddedScene::~EmbeddedScene()
{
    // The container owns the scene's window. Deleting it here takes the scene down while engine_,
    // destroyed after this body, still exists.
    delete container_;
}

} // namespace vemo::kairon::pilot_deck
