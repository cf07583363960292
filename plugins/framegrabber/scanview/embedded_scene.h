// A Qt Quick scene of this library whose root is a Window, built by an engine
// of its own with a lidar's notifier as the context property
// lidarDataNotifier, and embedded in a container widget. The container (and
// with it the window) goes before the engine whose objects the window uses,
// so the owner destroys the scene before its other children. GUI thread.
#pragma once

#include <QString>

#include <memory>

class QQmlEngine;
class QQuickWindow;
class QWidget;

namespace vemo::kairon::pilot_deck {

class LidarDataNotifier;

class EmbeddedScene {
public:
    EmbeddedScene(QWidget* parent, const QString& source, LidarDataNotifier* notifier);
    ~EmbeddedScene();
    EmbeddedScene(const EmbeddedScene&) = delete;
    EmbeddedScene& operator=(const EmbeddedScene&) = delete;

    // Null when the scene could not be built (the errors are logged).
    QQuickWindow* window() const { return window_; }
    // An empty widget when the scene could not be built.
    QWidget* container() const { return container_; }

private:
    std::unique_ptr<QQmlEngine> engine_;
    QQuickWindow* window_ = nullptr;
    QWidget* container_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
