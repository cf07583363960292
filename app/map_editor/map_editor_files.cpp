#include "map_editor/map_editor_files.h"

#include "context/i_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "controller/grid_map/area_cells.h"
#include "controller/grid_map/cell_value_tables.h"
#include "features/location_provider/bitmap_map.h"
#include "host_api/controller/grid_map/detail/cell_block_copy.h"
#include "host_api/controller/grid_map/map_manager.h"
#include "map_editor/failed_save.h"
#include "map_editor/map_editor_composite.h"
#include "map_editor/map_editor_text.h"
#include "map_editor/map_text_file.h"
#include "map_editor/reserved_map_layers.h"
#include "robot_platforms/objects/composite_map.h"
#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/composite_map_writer.h"
#include "services/grey_image.h"
#include "services/i_grey_magic.h"
#include "host_api/widgets/atomic_file_save.h"
#include "host_api/widgets/prompt_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <cerrno>
#include <utility>

namespace vemo::kairon::pilot_deck {

namespace {

// Translated: the chosen filter comes back as shown.
QString compositeFilter()
{
    return mapEditorText("NorVane Composite Map (*.nvcm)");
}

QString textFilter()
{
    return mapEditorText("Kairon Map Files (*.krmap)");
}

QString bitmapFilter()
{
    return mapEditorText("Bitmap Files (*.bmp)");
}

QString pngFilter()
{
    return mapEditorText("PNG files (*.png)");
}

FilePrompt mapFilePrompt(QWidget* parent, const char* caption, const QString& directory, bool saving)
{
    FilePrompt prompt;
    prompt.parent = parent;
    prompt.caption = mapEditorText(caption);
    prompt.directory = directory;
    prompt.filter = QStringList{compositeFilter(), textFilter(), bitmapFilter(), pngFilter()}.join(";;");
    // The chosen filter decides the file kind.
    prompt.reportFilter = true;
    // Load from File lists the saved file under the filter it was saved with.
    prompt.appendFilterSuffix = saving;
    return prompt;
}

// The known area's cells by their buffer indices; cells outside the buffer read unknown.
features::location_provider::BitmapMap knownAreaMap(const robot_platforms::kairon::data::MapManager& grid)
{
    const auto known = grid.getWholeArea();
    const auto buffer = grid.getBufferArea();
    const AreaCells area = areaCellsOf(known, core::Vector2f(buffer.x, buffer.y), grid.getResolution());
    const Eigen::Vector2i dimension = grid.getDimension();
    std::vector<uint8_t> cells;
    if (area.columns > 0 && area.rows > 0)
        detail::appendCellBlock({grid.getData(), dimension.x(), dimension.y()}, area.firstColumn, area.firstRow,
                                area.columns, area.rows, cells);
    features::location_provider::BitmapMap map;
    map.setMapData(core::Vector2f(known.x, known.y),
                   Eigen::Vector2i(static_cast<int>(area.columns), static_cast<int>(area.rows)),
                   grid.getResolution().x(), {}, 0);
    map.getMapData().swap(cells);
    return map;
}

} // namespace

MapEditorFiles::MapEditorFiles(QWidget& window, NrvnRobotClientDataModel& model, context::IContext& context,
                               ReservedMapLayers& reservedLayers, std::function<void()> showReplacedMap)
    : window_(window),
      model_(model),
      context_(context),
      reservedLayers_(reservedLayers),
      showReplacedMap_(std::move(showReplacedMap)),
      saveDir_(QDir::homePath()),
      loadDir_(QDir::homePath())
{
}

bool MapEditorFiles::checkSaved(FileSave outcome, const QString& path, const QString& reason, QString& error)
{
    if (outcome == FileSave::saved) return true;
    error = failedSaveText(outcome);
    noteFailedSave(path, reason);
    return false;
}

void MapEditorFiles::noteFailedSave(const QString& path, const QString& reason)
{
    logFailedSave(mapEditorLog(), path, reason);
    failureReason_ = reason;
}

void MapEditorFiles::showFailure(const QString& error, const QString& path) const
{
    if (failureReason_.isEmpty())
        showCriticalMessage(&window_, mapEditorText("Error"), error);
    else
        showFileFailure(&window_, mapEditorText("Error"), error, path, failureReason_);
}

bool MapEditorFiles::writeMapTextFile(const QString& path, QString& error)
{
    QString reason;
    const FileSave outcome = saveFileAtomically(path, formatMapText(model_.data().exploreMap), &reason);
    return checkSaved(outcome, path, reason, error);
}

bool MapEditorFiles::readMapTextFile(const QString& path, QString& error)
{
    error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = mapEditorText("Cannot open the file : ") + path;
        return false;
    }
    // Mapped rather than copied: a map file runs to tens of megabytes.
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray read = size > 0 && mapped == nullptr ? file.readAll() : QByteArray();
    const char* bytes = mapped != nullptr ? reinterpret_cast<const char*>(mapped) : read.constData();
    const size_t length = mapped != nullptr ? static_cast<size_t>(size) : static_cast<size_t>(read.size());
    MapTextGrid grid;
    if (const char* refusal = parseMapText(bytes, length, grid)) {
        error = mapEditorText(refusal);
        return false;
    }
    file.close();

    reservedLayers_.ask(&window_);
    reservedLayers_.resetKeeping(model_.data());
    auto& data = model_.data();
    data.exploreMap.clear();
    // A cell size too small to place a cell leaves the grid empty.
    if (grid.resolution >= 1.1920929e-7f)
        data.exploreMap.mergeCells(grid.x, grid.y, grid.resolution, static_cast<int32_t>(grid.columns),
                                   static_cast<int32_t>(grid.rows), grid.cells.data());
    showLoadedGrid();
    return true;
}

void MapEditorFiles::showLoadedGrid()
{
    auto& pose = model_.data().pose;
    pose.x = 0;
    pose.y = 0;
    pose.yaw = 0;
    showReplacedMap_();
}

boost::shared_ptr<robot_platforms::objects::CompositeMap> MapEditorFiles::buildCompositeMap() const
{
    return buildEditorCompositeMap(model_.data());
}

bool MapEditorFiles::saveCompositeMapFile(const QString& path, QString& error)
{
    const auto greyMagic = boost::dynamic_pointer_cast<IGreyMagic>(context_.findServiceByType(typeid(IGreyMagic)));
    if (!greyMagic) {
        error = mapEditorText("Service GreyMagic not found.");
        return false;
    }
    if (!greyMagic->areLinesConnected(model_.data().virtualTracks)) {
        MessageBoxPrompt prompt;
        prompt.icon = QMessageBox::Warning;
        prompt.title = mapEditorText("Save Map");
        prompt.text = mapEditorText("some virtual tracks are not connected, do you want to continue?");
        prompt.buttons = QMessageBox::Yes | QMessageBox::No;
        prompt.parent = &window_;
        if (PromptRunner::current().askMessageBox(prompt) != QMessageBox::Yes) return false;
    }
    std::string message;
    errno = 0;
    const bool saved = robot_platforms::objects::CompositeMapWriter().trySaveFile(message, path.toStdWString(),
                                                                                  *buildCompositeMap());
    const int code = errno;
    if (!saved) {
        error = mapEditorText("Could not save the map file %1.").arg(QFileInfo(path).fileName());
        noteFailedSave(path, writerFailureText(message, code));
    }
    return saved;
}

bool MapEditorFiles::loadCompositeMapFile(const QString& path, QString& error)
{
    std::string message;
    const auto map = robot_platforms::objects::CompositeMapReader().tryLoadFile(message, path.toStdWString());
    if (!map) {
        error = mapEditorText("Could not read the map file %1.").arg(QFileInfo(path).fileName());
        failureReason_ = QString::fromStdString(message);
        return false;
    }
    if (!model_.loadCompositeMapLayers(map, message)) {
        error = mapEditorText("Failed to load map layers.");
        failureReason_ = QString::fromStdString(message);
        return false;
    }
    showReplacedMap_();
    return true;
}

bool MapEditorFiles::exportMapImage(const QString& path, QString& error, bool withAlpha)
{
    std::wstring reason;
    const QImage image = makeGreyImage(knownAreaMap(model_.data().exploreMap),
                                       withAlpha ? GreyImageKind::GreyWithAlpha : GreyImageKind::Grey, reason);
    if (image.isNull()) {
        error = mapEditorText("failed to create image");
        noteFailedSave(path, QString::fromStdWString(reason));
        return false;
    }
    // The kind, not the name, decides the file format.
    const char* format = withAlpha ? "PNG" : "BMP";
    QString writerReason;
    const auto write = [&image, format, &writerReason](QIODevice& device) {
        QImageWriter writer(&device, format);
        if (writer.write(image)) return true;
        writerReason = writer.errorString();
        return false;
    };
    QString fileReason;
    const FileSave outcome = saveFileAtomically(path, write, &fileReason);
    return checkSaved(outcome, path, writerReason.isEmpty() ? fileReason : writerReason, error);
}

bool MapEditorFiles::importMapImage(const QString& path, QString& error, double metresPerPixel)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    // The grid store's cap, checked before the pixels are decoded.
    if (size.isValid() && static_cast<uint64_t>(size.width()) * static_cast<uint64_t>(size.height()) > maxMapTextCells) {
        error = mapEditorText("failed to load file");
        return false;
    }
    const QImage image = reader.read();
    if (image.isNull() || static_cast<uint64_t>(image.width()) * static_cast<uint64_t>(image.height()) > maxMapTextCells) {
        error = mapEditorText("failed to load file");
        return false;
    }
    const int width = image.width();
    const int height = image.height();
    std::vector<int8_t> cells;
    cells.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto& tables = CellValueTables::instance();
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            cells.push_back(tables.valueOfProbability(static_cast<float>(qGray(image.pixel(x, y))) / 255.0f));
    reservedLayers_.ask(&window_);
    reservedLayers_.resetKeeping(model_.data());
    auto& data = model_.data();
    const auto step = static_cast<float>(metresPerPixel);
    data.exploreMap.clear();
    data.exploreMap.mergeCells(-static_cast<float>(width) * step / 2, -static_cast<float>(height) * step / 2, step,
                               width, height, cells.data());
    showLoadedGrid();
    return true;
}

bool MapEditorFiles::runFileKind(const QString& filter, const QString& path, QString& error, bool save)
{
    if (filter == compositeFilter())
        return save ? saveCompositeMapFile(path, error) : loadCompositeMapFile(path, error);
    if (filter == textFilter()) return save ? writeMapTextFile(path, error) : readMapTextFile(path, error);
    if (filter == bitmapFilter() || filter == pngFilter())
        return save ? exportMapImage(path, error, filter == pngFilter()) : importMapImage(path, error, 0.05);
    error = mapEditorText("Unknown file type.");
    return false;
}

void MapEditorFiles::saveToChosenFile()
{
    const FileChoice choice =
        PromptRunner::current().chooseSaveFile(mapFilePrompt(&window_, "Save to file", saveDir_, true));
    if (choice.path.isEmpty()) return;
    saveDir_ = QFileInfo(choice.path).absolutePath();
    QString error;
    failureReason_.clear();
    if (runFileKind(choice.selectedFilter, choice.path, error, true) || error.isEmpty()) return;
    showFailure(error, choice.path);
}

void MapEditorFiles::loadFromChosenFile()
{
    const FileChoice choice =
        PromptRunner::current().chooseOpenFile(mapFilePrompt(&window_, "Load from file", loadDir_, false));
    if (choice.path.isEmpty()) return;
    loadDir_ = QFileInfo(choice.path).absolutePath();
    QString error;
    failureReason_.clear();
    if (runFileKind(choice.selectedFilter, choice.path, error, false)) return;
    mapEditorLog().warn("Loading %s failed: %s", choice.path.toUtf8().constData(),
                        (failureReason_.isEmpty() ? error : failureReason_).toUtf8().constData());
    showFailure(error, choice.path);
}

} // namespace vemo::kairon::pilot_deck
