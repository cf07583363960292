// The multi-floor map editor's file actions: adding, replacing and saving one
// floor as a single-floor ".nvcm" composite file, and saving and loading the
// whole set as one ".nvcmx" multi-floor file, with the start folders of the
// open and save dialogs. Every ask goes through the prompt runner; the
// composite map writer replaces a file only once it is complete. The editor
// owns it and answers its file slots and operations through it. GUI thread.
#pragma once

#include "host_api/commands/failure_text.h"
#include "map_editor/floor_alignment.h"
#include "map_editor/multi_floor_set.h"

#include <boost/optional.hpp>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vemo::kairon::pilot_deck {

class MultiFloorAligner;

// What the file actions ask of the editor window: its tabs and their floor views.
struct MultiFloorWindowCalls {
    // The tab titles in tab order.
    std::function<QStringList()> floorKeys;
    // The current tab's title; none without tabs.
    std::function<boost::optional<QString>()> currentKey;
    // A view of the floor under key with these marks, put at index (-1:
    // appended) and made current, which activates the floor.
    std::function<void(const QString& key, const ElevatorPoses& marks, int index)> addFloorView;
    // The current view drops its content and elevator marks and shows model.
    std::function<void(NrvnRobotClientDataModel& model)> showOnCurrentView;
    // Empties the set and removes every tab.
    std::function<void()> clearFloors;
};

class MultiFloorFiles {
public:
    // window: the parent of the dialogs and message boxes; set and aligner:
    // the editor's. All three outlive this object.
    MultiFloorFiles(QWidget& window, MultiFloorSet& set, MultiFloorAligner& aligner, MultiFloorWindowCalls calls);

    // The buttons' actions.
    void addFloor();
    void replaceCurrentFloor();
    void saveCurrentFloor();
    void saveAllFloors();

    // False on every stop, which leaves the set as it was.
    bool addFloorMap(bool isDefault);
    // Builds the file's set aside: the current set stays unless the whole file loads.
    void loadMultiFloorMap();
    // Stamps the floor entries on the layers for the write only. error is the
    // editor's own text ("No default floor.", …) or the writer's message.
    bool saveMultiFloorMap(QString& error, const QString& path);
    static bool saveCompositeMap(QString& error, const QString& path,
                                 const robot_platforms::objects::CompositeMap& map);
    // The same two writes with box, what their failure box shows: error as
    // its first line, or for the writer's message a sentence naming the file
    // and what stood in the way, with the untranslated reason for the details.
    bool saveMultiFloorMap(QString& error, const QString& path, FailureText& box);
    static bool saveCompositeMap(QString& error, const QString& path,
                                 const robot_platforms::objects::CompositeMap& map, FailureText& box);

    const QString& saveDirectory() const { return saveDir_; }
    const QString& openDirectory() const { return openDir_; }

private:
    // Empty when the ask was dismissed or answered with another filter, which is refused in a box.
    QString askOpenFile(const QString& filter);

    QWidget& window_;
    MultiFloorSet& set_;
    MultiFloorAligner& aligner_;
    const MultiFloorWindowCalls calls_;
    QString saveDir_;
    QString openDir_;
};

} // namespace vemo::kairon::pilot_deck
