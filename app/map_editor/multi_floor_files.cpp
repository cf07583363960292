/*
 * Adds, replaces, saves and loads floors by moving map layers between composite files and the
 * editor's shared floor set. A file read from disk is prepared by the aligner and checked against
 * the default floor's elevators before the set takes it, and only then is the window asked for a
 * tab. The default floor must come first, because its file and elevator poses are the reference
 * for every other floor. Saving a set stamps floor, building, order and transform on the layers in
 * tab order, and loading groups the layers by those same entries. Failures end in a message box
 * and a log line, with the cause kept apart from the sentence shown.
 */
#include "map_editor/multi_floor_files.h"

#include "host_api/widgets/prompt_runner.h"
#include "map_editor/map_file_failure.h"
#include "map_editor/multi_floor_aligner.h"
#include "map_editor/multi_floor_texts.h"
#include "map_editor/set_map_description_dlg.h"
#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/composite_map_writer.h"
#include "robot_platforms/objects/floor_metadata.h"
#include "system/util/number_text.h"

#include <QDir>
#include <QFileInfo>

#include <boost/make_shared.hpp>

#include <cerrno>
#include <set>
#include <utility>

namespace vemo::kairon::pilot_deck {

namespace {

namespace objects = robot_platforms::objects;
namespace keys = objects::floor_metadata;

// Translated: the chosen filter comes back as shown.
QString singleFloorFilter()
{
    return multiFloorText("Norvane Composite Map (*.nvcm)");
}

QString multiFloorFilter()
{
    return multiFloorText("Norvane Mutli Floor Composite Map (*.nvcmx)");
}

// One builder for open and save prompts, so that both report the chosen filter; callers compare it
// with the text they passed in, and a prompt without it could not be checked.
FilePrompt filePrompt(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                      bool saving = false)
{
    FilePrompt prompt;
    prompt.parent = parent;
    prompt.caption = caption;
    prompt.directory = directory;
    prompt.filter = filter;
    // The chosen filter decides whether the file is taken.
    prompt.reportFilter = true;
    // Load from File lists the saved file under the filter it was saved with.
    prompt.appendFilterSuffix = saving;
    return prompt;
}

void showError(QWidget* parent, const QString& text)
{
    showCriticalMessage(parent, multiFloorText("Error"), text);
}

// Logs and shows the same failure, so a caller must not log it again. The action is a plain
// English word for the log and does not go into the box.
void showFailure(QWidget* parent, const char* action, const QString& path, const FailureText& failure)
{
    logMapFileFailure(multiFloorLog(), action, path, failure);
    showMapFileFailure(parent, multiFloorText("Error"), path, failure);
}

// A floor that could not be prepared, said in its own words: error is the
// preparation's sentence, reason its untranslated cause.
void showFloorNotPrepared(QWidget* parent, const QString& path, const QString& error, const QString& reason)
{
    // When the preparation's sentence is the layers text itself, it is dropped as the second part,
    // or the box would say the same thing twice.
    const QString layers = multiFloorText("Failed to load map layers.");
    showFailure(parent, "Loading", path, operationFailure(layers, error == layers ? QString() : error, reason));
}

// The file was read, but holds no set of floors: the editor's text, then the kind.
FailureText notAFloorSet(const QString& path, const QString& text)
{
    return operationFailure(text, notAMapFile(path, MapFileKind::multiFloor, {}, {}).sentence, {});
}

// Null with the failure shown: the file named, the reader's text as the details.
boost::shared_ptr<objects::CompositeMap> readMap(QWidget* parent, const QString& path, MapFileKind kind)
{
    std::string error;
    auto map = objects::CompositeMapReader().tryLoadFile(error, path.toStdWString());
    if (!map) showFailure(parent, "Loading", path, compositeReadFailure(path, kind, error));
    return map;
}

// The new map has empty metadata of its own, so no default floor entry goes with it, but it holds
// the floor's own layer objects. Anything written to a layer through this map is written to the
// floor as well.
boost::shared_ptr<objects::CompositeMap> floorOnlyMap(const FloorMapEntry& floor)
{
    return boost::make_shared<objects::CompositeMap>(core::Metadata(), floor.layers);
}

// Puts each stamped layer's metadata back when it goes, whatever the write did.
class StampedLayers {
public:
    StampedLayers() = default;
    // A copy would hold the same saved metadata and put it back a second time, possibly over later
    // changes.
    StampedLayers(const StampedLayers&) = delete;
    StampedLayers& operator=(const StampedLayers&) = delete;
    ~StampedLayers()
    {
        // Backwards: a layer stamped twice gets its first metadata back.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) it->first->metadata() = std::move(it->second);
    }
    core::Metadata& stamp(objects::MapLayer& layer)
    {
        // The metadata is copied before the caller gets the reference to write through. If a layer
        // with metadata A is stamped twice, the list holds A and then the stamped B; going
        // backwards restores B first and A last.
        saved_.emplace_back(&layer, layer.metadata());
        return layer.metadata();
    }

private:
    // Plain pointers: the layers must outlive this object. In saveMultiFloorMap the set's floors
    // hold them throughout.
    std::vector<std::pair<objects::MapLayer*, core::Metadata>> saved_;
};

// A floor of a file being loaded, with where its tab goes.
struct LoadedView {
    QString key;
    // The number from the file, handed to addFloorView as the tab index.
    int order = 0;
    // Elevator poses to draw on the view; empty when the floor's transform did not pass its check.
    ElevatorPoses marks;
};

} // namespace

MultiFloorFiles::MultiFloorFiles(QWidget& window, MultiFloorSet& set, MultiFloorAligner& aligner,
                                 MultiFloorWindowCalls calls)
    : window_(window),
      set_(set),
      aligner_(aligner),
      calls_(std::move(calls)),
      saveDir_(QDir::homePath()),
      openDir_(QDir::homePath())
{
}

// The filter serves twice, as the prompt's offer and as the expected answer, so both sides of the
// comparison are the same translated text.
QString MultiFloorFiles::askOpenFile(const QString& filter)
{
    const FileChoice choice =
        PromptRunner::current().chooseOpenFile(filePrompt(&window_, multiFloorText("Load from file"), openDir_,
                                                          filter));
    // A dismissed prompt returns quietly; only a file picked under another filter gets a box.
    if (choice.path.isEmpty()) return {};
    if (choice.selectedFilter != filter) {
        showFailure(&window_, "Loading", choice.path, operationFailure(multiFloorText("Unknown file type."), {}, {}));
        return {};
    }
    return choice.path;
}

// The first floor of an empty set becomes the default floor. The notice only tells the user so,
// and the adding goes on after it.
void MultiFloorFiles::addFloor()
{
    if (!set_.hasDefault)
        PromptRunner::current().askMessageBox({QMessageBox::Information,
                                               multiFloorText("Notice"),
                                               multiFloorText("Please add the default map first."),
                                               QMessageBox::Ok,
                                               QMessageBox::NoButton,
                                               {},
                                               &window_});
    addFloorMap(!set_.hasDefault);
}

// Nothing is put into the set's floors until the last check has passed. The cheap refusals (file
// kind, taken key) come before the data model is filled and the outside tool is run.
bool MultiFloorFiles::addFloorMap(bool isDefault)
{
    const QString path = askOpenFile(singleFloorFilter());
    if (path.isEmpty()) return false;
    // Remembered as soon as a file is chosen, so the next prompt opens there even if this file is
    // refused.
    openDir_ = QFileInfo(path).absolutePath();
    const auto map = readMap(&window_, path, MapFileKind::composite);
    if (!map) return false;
    // A file that names a default floor is a whole set, and its layers belong to several floors,
    // so it cannot become one entry.
    if (map->hasDefault()) {
        showFailure(&window_, "Loading", path,
                    operationFailure(multiFloorText("Only single floor map can be added."), {}, {}));
        return false;
    }
    SetMapDescriptionDlg dialog(nullptr);
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return false;
    // Building and floor together make the key, so the same floor name may appear in two buildings
    // but not twice in one.
    const QString key = floorKeyOf(dialog.building(), dialog.floor());
    if (set_.floors.count(key) != 0) {
        showError(&window_, operationFailure(multiFloorText("The floor map already exists."),
                                             multiFloorText("The floor %1 cannot be added.").arg(key), {})
                                .sentence);
        return false;
    }
    FloorMapEntry entry;
    entry.floor = dialog.floor().toUtf8().toStdString();
    entry.building = dialog.building().toUtf8().toStdString();
    entry.isDefault = isDefault;
    entry.layers = map->maps();
    ElevatorPoses poses;
    QString error;
    QString reason;
    // The preparation fills the entry's data model in place. An empty error with a false result
    // stops without a box.
    if (!aligner_.prepareFloorMap(error, reason, map, *entry.dataModel, poses, set_.reference)) {
        if (!error.isEmpty()) showFloorNotPrepared(&window_, path, error, reason);
        return false;
    }
    ElevatorPoses marks;
    // The default floor is where the others are measured from: its file becomes the tool's first
    // argument and its poses the ones to match. It needs no transform, and its marks are simply
    // its own elevators.
    if (isDefault) {
        set_.reference.mapFile = path;
        set_.reference.poses = poses;
        set_.hasDefault = true;
        marks = poses;
    } else {
        FloorTransform transform;
        // The tool works out the transform from the two files, then the check compares it with the
        // shared elevators and fills the marks with the predicted poses.
        if (!aligner_.calcMapTransform(dialog.inverse(), set_.reference.mapFile, path, transform)) return false;
        if (!aligner_.checkFloorTransform(transform, set_.reference.poses, poses, marks)) return false;
        entry.transform = transform;
    }
    // The entry goes in before the view is asked for, since the view is made for the floor found
    // under this key; -1 appends its tab.
    set_.floors.emplace(key, std::move(entry));
    calls_.addFloorView(key, marks, -1);
    return true;
}

// Swaps the layers and data model of the current floor and keeps its key, names, default mark and
// transform. The transform is not calculated again, so it fits the new map only while the
// elevators stay where they were; hence the notice.
void MultiFloorFiles::replaceCurrentFloor()
{
    const auto key = calls_.currentKey();
    if (!key) return;
    PromptRunner::current().askMessageBox({QMessageBox::Information,
                                           multiFloorText("Notice"),
                                           multiFloorText("Forbidden to modify elevator elements."),
                                           QMessageBox::Ok,
                                           QMessageBox::NoButton,
                                           {},
                                           &window_});
    const auto found = set_.floors.find(*key);
    if (found == set_.floors.end()) {
        multiFloorLog().debug("cannot find current floor map");
        return;
    }
    const QString path = askOpenFile(singleFloorFilter());
    if (path.isEmpty()) return;
    openDir_ = QFileInfo(path).absolutePath();
    const auto map = readMap(&window_, path, MapFileKind::composite);
    if (!map) return;
    if (map->hasDefault()) {
        showFailure(&window_, "Loading", path,
                    operationFailure(multiFloorText("Only one floor map can be added."), {}, {}));
        return;
    }
    // Filled aside, so a file that fails to prepare leaves the floor's present model in use.
    auto model = NrvnRobotClientDataModel::create();
    ElevatorPoses poses;
    QString error;
    QString reason;
    if (!aligner_.prepareFloorMap(error, reason, map, *model, poses, set_.reference)) {
        if (!error.isEmpty()) showFailure(&window_, "Loading", path, operationFailure(error, {}, reason));
        return;
    }
    FloorMapEntry& floor = found->second;
    // Floors added later are aligned to the default floor, so its file and poses must follow the
    // new map.
    if (floor.isDefault) {
        set_.reference.mapFile = path;
        set_.reference.poses = poses;
    }
    floor.layers = map->maps();
    // Kept until the view has let go of it.
    const auto previous = std::exchange(floor.dataModel, model);
    calls_.showOnCurrentView(*model);
}

// Writes the floor's layers as a single-floor file, without the floor entries that a set's file
// gets.
void MultiFloorFiles::saveCurrentFloor()
{
    const auto key = calls_.currentKey();
    if (!key) return;
    const auto found = set_.floors.find(*key);
    if (found == set_.floors.end()) {
        multiFloorLog().debug("cannot find current floor map");
        return;
    }
    const FileChoice choice = PromptRunner::current().chooseSaveFile(
        filePrompt(&window_, multiFloorText("Save to file"), saveDir_, singleFloorFilter(), true));
    if (choice.path.isEmpty()) return;
    saveDir_ = QFileInfo(choice.path).absolutePath();
    // This text stands when the filter does not match, because the write is then not tried. A
    // failed write replaces it with its own failure.
    FailureText box = operationFailure(multiFloorText("Unknown file type."), {}, {});
    QString error;
    if (choice.selectedFilter == singleFloorFilter()
        && saveCompositeMap(error, choice.path, *floorOnlyMap(found->second), box))
        return;
    showFailure(&window_, "Saving", choice.path, box);
}

void MultiFloorFiles::saveAllFloors()
{
    const FileChoice choice = PromptRunner::current().chooseSaveFile(
        filePrompt(&window_, multiFloorText("Save to file"), saveDir_, multiFloorFilter(), true));
    if (choice.path.isEmpty()) return;
    saveDir_ = QFileInfo(choice.path).absolutePath();
    FailureText box = operationFailure(multiFloorText("Unknown file type."), {}, {});
    QString error;
    if (choice.selectedFilter == multiFloorFilter() && saveMultiFloorMap(error, choice.path, box)) return;
    showFailure(&window_, "Saving", choice.path, box);
}

// Logs the failure itself, as the caller gets only the error text. The overload with the box
// leaves logging to whoever shows it, which keeps it to one log entry per failure.
bool MultiFloorFiles::saveCompositeMap(QString& error, const QString& path, const objects::CompositeMap& map)
{
    FailureText box;
    const bool saved = saveCompositeMap(error, path, map, box);
    if (!saved) logMapFileFailure(multiFloorLog(), "Saving", path, box);
    return saved;
}

bool MultiFloorFiles::saveCompositeMap(QString& error, const QString& path, const objects::CompositeMap& map,
                                       FailureText& box)
{
    std::string text;
    // Cleared first, because a successful call need not reset errno and an older value would be
    // taken for this write's cause. It is read again directly after the write, before another call
    // can change it.
    errno = 0;
    const bool saved = objects::CompositeMapWriter().trySaveFile(text, path.toStdWString(), map);
    const int code = errno;
    if (saved) return true;
    error = QString::fromStdString(text);
    box = compositeSaveFailure(path, text, code);
    return false;
}

bool MultiFloorFiles::saveMultiFloorMap(QString& error, const QString& path)
{
    FailureText box;
    const bool saved = saveMultiFloorMap(error, path, box);
    if (!saved) logMapFileFailure(multiFloorLog(), "Saving", path, box);
    return saved;
}

// Gathers all floors' layers into one map in tab order. With three tabs and the second one the
// default, the layers get the orders \"0\", \"1\" and \"2\" and the map's default entry is \"1\",
// which loadMultiFloorMap later matches against the layers.
bool MultiFloorFiles::saveMultiFloorMap(QString& error, const QString& path, FailureText& box)
{
    // what: the floor it stopped at, when there is one.
    const auto refused = [&](const QString& text, const QString& what = {}) {
        error = text;
        box = operationFailure(error, what, {});
        return false;
    };
    if (!set_.hasDefault) return refused(multiFloorText("No default floor."));
    objects::CompositeMap map;
    // The floors' layers are shared: their entries are there for this write only.
    StampedLayers stamped;
    const QStringList keys = calls_.floorKeys();
    for (int i = 0; i < keys.size(); ++i) {
        // A return from inside the loop is allowed at any floor: the layers stamped so far get
        // their metadata back when stamped goes out of scope.
        const auto found = set_.floors.find(keys[i]);
        if (found == set_.floors.end())
            return refused(multiFloorText("The map corresponding to the current index does not exist"),
                           multiFloorText("Floor: %1").arg(keys[i]));
        const FloorMapEntry& floor = found->second;
        const std::string order = system::util::intToString(i);
        if (floor.floor.empty()) return refused(multiFloorText("Floor can not by empty"));
        if (floor.isDefault) map.metadata()[keys::defaultFloor] = order;
        const std::string transform = keys::transformText(floor.transform);
        for (const auto& layer : floor.layers) {
            core::Metadata& metadata = stamped.stamp(*layer);
            metadata[keys::floor] = floor.floor;
            metadata[keys::building] = floor.building;
            metadata[keys::order] = order;
            // The transform goes only on layers of the usage from which the loader reads it, and
            // not on the default floor, which is the reference itself.
            if (!floor.isDefault && layer->getUsage() == keys::transformUsage) metadata[keys::transform] = transform;
            map.maps().push_back(layer);
        }
    }
    // The write runs before the locals are destroyed, so the file gets the stamped entries and the
    // layers lose them afterwards.
    return saveCompositeMap(error, path, map, box);
}

// Works in three steps: group the layers into floors, prepare and check the floors with the
// default one first, then replace the set. Each return comes before the replacing.
void MultiFloorFiles::loadMultiFloorMap()
{
    const QString path = askOpenFile(multiFloorFilter());
    if (path.isEmpty()) return;
    const auto map = readMap(&window_, path, MapFileKind::multiFloor);
    if (!map) return;
    std::string defaultOrder;
    if (!map->getDefault(defaultOrder)) {
        showFailure(&window_, "Loading", path, notAFloorSet(path, multiFloorText("No multiple floors.")));
        return;
    }

    // Built aside: the current set stays unless the whole file loads.
    MultiFloorSet::Floors loaded;
    // Sorted by order number. A multimap, because two floors may carry the same number and neither
    // may push the other out.
    std::multimap<int, QString> orders;
    QString defaultKey;
    for (const auto& layer : map->maps()) {
        const core::Metadata& metadata = layer->metadata();
        const auto order = metadata.find(keys::order);
        const auto floorName = metadata.find(keys::floor);
        const auto building = metadata.find(keys::building);
        // All three entries are needed to place a layer; one without them belongs to no floor and
        // is left out.
        if (order == metadata.end() || floorName == metadata.end() || building == metadata.end()) continue;
        const QString key =
            floorKeyOf(QString::fromStdString(building->second), QString::fromStdString(floorName->second));
        FloorMapEntry& floor = loaded[key];
        floor.layers.push_back(layer);
        // Other layers only join their floor. Names, order, default mark and transform are taken
        // from layers of this usage.
        if (layer->getUsage() != keys::transformUsage) continue;
        int number = 0;
        if (!readFloorOrder(order->second, number)) {
            multiFloorLog().debug("exception occurred");
            continue;
        }
        orders.emplace(number, key);
        floor.floor = floorName->second;
        floor.building = building->second;
        // The first floor with the default order wins, and a second layer of that same floor may
        // repeat the claim. If floors A and B both have order \"0\" and the default is \"0\", A
        // becomes the default; B is logged and loaded as an ordinary floor with its transform.
        if (order->second == defaultOrder && (defaultKey.isEmpty() || defaultKey == key)) {
            floor.isDefault = true;
            defaultKey = key;
            continue;
        }
        if (order->second == defaultOrder)
            multiFloorLog().debug("a second floor claims the default order %s: %s", defaultOrder.c_str(),
                                  key.toUtf8().constData());
        readTransform(metadata, keys::transform, floor.transform);
    }
    if (defaultKey.isEmpty()) {
        showFailure(&window_, "Loading", path, notAFloorSet(path, multiFloorText("No default floor.")));
        return;
    }

    ElevatorReference reference;
    // A floor added after this load is aligned by the tool against this whole file.
    reference.mapFile = path;
    std::vector<LoadedView> views;
    std::set<QString> prepared;
    // The default floor is prepared first whatever its order, because the others are checked
    // against its ids and poses. With orders 0, 1, 2 and default 2, the sequence is 2, 0, 1.
    for (const bool defaultPass : {true, false}) {
        for (const auto& [order, key] : orders) {
            // The pass is compared before the key is recorded as prepared. The other way round,
            // the first pass would record the ordinary floors too and the second would skip them
            // all.
            FloorMapEntry& floor = loaded[key];
            // A floor with two explore layers gets one tab, at the first one's order.
            if (floor.isDefault != defaultPass || !prepared.insert(key).second) continue;
            ElevatorPoses poses;
            QString error;
            QString reason;
            if (!aligner_.prepareFloorMap(error, reason, floorOnlyMap(floor), *floor.dataModel, poses, reference)) {
                if (error.isEmpty()) return;
                if (defaultPass)
                    showFailure(&window_, "Loading", path, operationFailure(error, {}, reason));
                else
                    showFloorNotPrepared(&window_, path, error, reason);
                return;
            }
            ElevatorPoses marks = poses;
            // The default floor sets the reference poses and keeps its own as marks; for another
            // floor the check replaces the marks with the predicted ones. A transform that fails
            // does not stop the load: the floor comes in without marks.
            if (defaultPass)
                reference.poses = poses;
            else if (!aligner_.checkFloorTransform(floor.transform, reference.poses, poses, marks)) {
                multiFloorLog().debug("add multi-floor maps: the transform is incorrect");
                marks.clear();
            }
            views.push_back({key, order, std::move(marks)});
        }
    }

    // From here on nothing returns early. Clearing first also means that no old key can make an
    // emplace below do nothing.
    calls_.clearFloors();
    // A floor without an explore layer of a readable order gets no tab, and no place in the set.
    for (const LoadedView& view : views) set_.floors.emplace(view.key, std::move(loaded[view.key]));
    set_.hasDefault = true;
    set_.reference = std::move(reference);
    // The views are asked for once the set is complete. They run in preparing order, so the index
    // carries the file's order: with orders 0, 1, 2 and default 1, the calls pass 1, 0, 2.
    for (const LoadedView& view : views) calls_.addFloorView(view.key, view.marks, view.order);
}

} // namespace vemo::kairon::pilot_deck
