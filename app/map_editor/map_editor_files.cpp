/*
 * Moves the edited map between the data model and its files. The two chooser flows remember the
 * folder, then runFileKind picks a save or load by the filter text that came back. Text and image
 * loads read the whole file into memory and check it before they ask about layers, reset the model
 * and merge the cells, so a refused file leaves the map as it was. A failing step describes itself
 * in a FailureText, which the chooser flows log and show; the overloads without that parameter
 * drop it.
 */
#include "map_editor/map_editor_files.h"

#include "context/i_context.h"
#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "controller/grid_map/area_cells.h"
#include "controller/grid_map/cell_value_tables.h"
#include "features/location_provider/bitmap_map.h"
#include "host_api/controller/grid_map/detail/cell_block_copy.h"
#include "host_api/controller/grid_map/map_manager.h"
#include "map_editor/map_editor_composite.h"
#include "map_editor/map_editor_text.h"
#include "map_editor/map_file_failure.h"
#include "map_editor/map_text_file.h"
#include "map_editor/reserved_map_layers.h"
#include "robot_platforms/objects/composite_map.h"
#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/composite_map_writer.h"
#include "services/grey_image.h"
#include "services/i_grey_magic.h"
#include "host_api/widgets/atomic_file_save.h"
#include "host_api/widgets/prompt_runner.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <cerrno>
#include <cstdlib>
#include <string_view>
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

// Shared by both choosers. The caption arrives untranslated and is translated here.
FilePrompt mapFilePrompt(QWidget* parent, const char* caption, const QString& directory, bool saving)
{
    FilePrompt prompt;
    prompt.parent = parent;
    prompt.caption = mapEditorText(caption);
    prompt.directory = directory;
    // Qt separates filters with ";;". The entries come from the same functions runFileKind
    // compares with, so a filter added here needs a branch there, or choosing it ends in "Unknown
    // file type."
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
    // The area is counted in cells from the buffer's own corner, because the copy below indexes
    // the buffer by column and row.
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
    // The copied block is swapped in once the origin, size and resolution are set, which spares a
    // second copy of a grid that can be large.
    map.getMapData().swap(cells);
    return map;
}

// Goes from the last byte down to the first, so the bytes 36 04 00 00 (hex) give 0x436, which is
// 1078. The caller makes sure that at + width lies inside bytes, and width is at most 4 for the
// result to fit.
uint32_t littleEndianAt(const std::string& bytes, size_t at, size_t width)
{
    uint32_t value = 0;
    for (size_t i = width; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Qt decodes a cut bitmap as if its missing rows were there: the bytes its
// header asks for, when it is an uncompressed one, or 0 when that is not known.
uint64_t bitmapBytesNeeded(const std::string& bytes)
{
    // The file header and the fields of an info header up to the compression.
    constexpr size_t headers = 14 + 20;
    // The 34 bytes asked for reach exactly to the end of the last field read below, four bytes at
    // offset 30, so no read passes the end of a short file.
    if (bytes.size() < headers || bytes.compare(0, 2, "BM") != 0) return 0;
    // An older, shorter info header has other fields.
    if (littleEndianAt(bytes, 14, 4) < 40) return 0;
    const uint64_t pixelsAt = littleEndianAt(bytes, 10, 4);
    // Width and height are signed in the header: a bitmap stored top row first has a negative
    // height. Both are widened to 64 bits before std::abs, since the lowest 32-bit value has no
    // positive counterpart in 32 bits.
    const auto width = static_cast<int32_t>(littleEndianAt(bytes, 18, 4));
    const auto height = static_cast<int32_t>(littleEndianAt(bytes, 22, 4));
    const uint64_t bitsPerPixel = littleEndianAt(bytes, 28, 2);
    const uint32_t compression = littleEndianAt(bytes, 30, 4);
    // Uncompressed or bit fields; run-length encoded ones say no size up front.
    if (compression != 0 && compression != 3) return 0;
    // Bitmap rows are padded to whole groups of four bytes. Five pixels of 24 bits are 120 bits;
    // 120 + 31 = 151, divided by 32 gives 4, and times 4 makes 16 bytes for 15 bytes of pixels.
    const uint64_t rowBytes =
        (static_cast<uint64_t>(std::abs(static_cast<int64_t>(width))) * bitsPerPixel + 31) / 32 * 4;
    return pixelsAt + rowBytes * static_cast<uint64_t>(std::abs(static_cast<int64_t>(height)));
}

// Which kind of failure a refused map text file is, naming the file: empty,
// cut short, or no map text file at all when its header lacks what every one
// has; none when the refusal says it whole.
QString textRefusalKind(const QString& path, std::string_view refusal, bool empty, bool cellsEndEarly)
{
    // Tested first, because an empty file is refused by the parser as well and would otherwise be
    // described by whichever refusal text it got.
    if (empty)
        return notAMapFile(path, MapFileKind::text, QCoreApplication::translate("MapFileFailure", "The file is empty."),
                           {})
            .sentence;
    if (cellsEndEarly) return cutShort(path, {}).sentence;
    // These are compared with the parser's refusal texts letter by letter. A text reworded in
    // parseMapText without a change here falls through to the empty sentence, and the box then
    // loses its second line.
    if (refusal == "Unrecognized map format." || refusal == "Area section not found." || refusal == "Cell Resolution.")
        return notAMapFile(path, MapFileKind::text, {}, {}).sentence;
    return {};
}

// An image file's bytes are held whole while it decodes: a 16384 x 16384 grid as a bitmap is 768 MiB.
constexpr uint64_t maxMapImageBytes = uint64_t{1} << 30;

} // namespace

// The window, model, context and layer chooser are held by reference and must outlive this object.
// showReplacedMap is called without a test after each successful load, so it must not be an empty
// function.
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

bool MapEditorFiles::writeMapTextFile(const QString& path)
{
    FailureText box;
    return writeMapTextFile(path, box);
}

// Has no error parameter: the failed save is described by box alone, from the outcome and the
// reason the atomic save gave.
bool MapEditorFiles::writeMapTextFile(const QString& path, FailureText& box)
{
    QString reason;
    const FileSave outcome = saveFileAtomically(path, formatMapText(model_.data().exploreMap), &reason);
    if (outcome == FileSave::saved) return true;
    box = saveFailure(path, outcome, reason);
    return false;
}

bool MapEditorFiles::readMapTextFile(const QString& path, QString& error)
{
    FailureText box;
    return readMapTextFile(path, error, box);
}

// Works in two halves. Up to the parse only local variables are filled, so each failure can return
// at once; after it nothing fails any more, and the model is reset and filled.
bool MapEditorFiles::readMapTextFile(const QString& path, QString& error, FailureText& box)
{
    using system::util::FileRead;
    error.clear();
    std::string bytes;
    FailureText failure;
    const FileRead outcome = readMapFileBytes(path, maxMapTextBytes, bytes, failure);
    if (outcome != FileRead::read) {
        // A file that changed while it was read holds other cells than its header gives.
        error = outcome == FileRead::shortRead ? mapEditorText("Inconsistent map data.")
                                               : mapEditorText("Cannot open the file : %1").arg(path);
        // When the file cannot be opened, the error line already says so, and the second sentence
        // stays empty to avoid saying it twice. Other outcomes add the reader's own sentence.
        box = operationFailure(error, outcome == FileRead::cannotOpen ? QString() : failure.sentence,
                               failure.details);
        return false;
    }
    MapTextGrid grid;
    bool cellsEndEarly = false;
    if (const char* refusal = parseMapText(bytes.data(), bytes.size(), grid, cellsEndEarly)) {
        error = mapEditorText(refusal);
        box = operationFailure(error, textRefusalKind(path, refusal, bytes.empty(), cellsEndEarly),
                               QString::fromLatin1(refusal).trimmed());
        return false;
    }
    // From here on only the parsed grid is used, so the file's text is let go before the question
    // to the user and the merge.
    bytes = std::string();

    // Asked only after the file has parsed, so nobody chooses layers for a load that then fails.
    // The answer has to be there before resetKeeping, which applies it.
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

// The pose is set before the callback, so that whatever redraws the map there already finds the
// robot at the origin.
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
    FailureText box;
    return saveCompositeMapFile(path, error, box);
}

// Checks come before any writing: first the service, then the tracks. Unconnected tracks do not
// forbid the save, they only need the user's consent.
bool MapEditorFiles::saveCompositeMapFile(const QString& path, QString& error, FailureText& box)
{
    // The cast gives null both when no service is registered and when the one found is of another
    // type, so the single test below covers the two cases.
    const auto greyMagic = boost::dynamic_pointer_cast<IGreyMagic>(context_.findServiceByType(typeid(IGreyMagic)));
    if (!greyMagic) {
        error = mapEditorText("Service GreyMagic not found.");
        box = operationFailure(error, {}, {});
        return false;
    }
    if (!greyMagic->areLinesConnected(model_.data().virtualTracks)) {
        MessageBoxPrompt prompt;
        prompt.icon = QMessageBox::Warning;
        prompt.title = mapEditorText("Save Map");
        prompt.text = mapEditorText("some virtual tracks are not connected, do you want to continue?");
        prompt.buttons = QMessageBox::Yes | QMessageBox::No;
        prompt.parent = &window_;
        // A No returns false with error and box untouched. saveToChosenFile relies on the empty
        // box to tell this choice from a failure.
        if (PromptRunner::current().askMessageBox(prompt) != QMessageBox::Yes) return false;
    }
    std::string message;
    // Library calls set errno on failure but do not clear it on success. Without this reset an old
    // code from an unrelated call could be reported as the reason for this save.
    errno = 0;
    const bool saved = robot_platforms::objects::CompositeMapWriter().trySaveFile(message, path.toStdWString(),
                                                                                  *buildCompositeMap());
    // Copied at once, before the string conversions and the building of the box can overwrite it.
    const int code = errno;
    if (saved) return true;
    // The writer's message is no sentence for an operator: the box says what stood in the way.
    error = QString::fromStdString(message);
    box = compositeSaveFailure(path, message, code);
    return false;
}

bool MapEditorFiles::loadCompositeMapFile(const QString& path, QString& error)
{
    FailureText box;
    return loadCompositeMapFile(path, error, box);
}

// Differs from the text and image loads: it asks for no layers to keep and does not set the pose
// itself, but leaves the replacing of the layers to the model and then only calls for the new
// display.
bool MapEditorFiles::loadCompositeMapFile(const QString& path, QString& error, FailureText& box)
{
    std::string message;
    const auto map = robot_platforms::objects::CompositeMapReader().tryLoadFile(message, path.toStdWString());
    if (!map) {
        error = QString::fromStdString(message);
        box = compositeReadFailure(path, MapFileKind::composite, message);
        return false;
    }
    // The file was readable but the model did not take its layers. The message is reused as output
    // here, so the error text is the model's and no longer the reader's.
    if (!model_.loadCompositeMapLayers(map, message)) {
        error = QString::fromStdString(message);
        box = readFailure(path, mapEditorText("Failed to load map layers."), error);
        return false;
    }
    showReplacedMap_();
    return true;
}

bool MapEditorFiles::exportMapImage(const QString& path, QString& error, QImage::Format format)
{
    FailureText box;
    return exportMapImage(path, error, format, box);
}

// Only QImage::Format_ARGB32 selects the PNG with alpha; any other format value ends up as a grey
// bitmap.
bool MapEditorFiles::exportMapImage(const QString& path, QString& error, QImage::Format format, FailureText& box)
{
    const bool withAlpha = format == QImage::Format_ARGB32;
    std::wstring reason;
    const QImage image = makeGreyImage(knownAreaMap(model_.data().exploreMap),
                                       withAlpha ? GreyImageKind::GreyWithAlpha : GreyImageKind::Grey, reason);
    if (image.isNull()) {
        error = mapEditorText("failed to create image");
        box = operationFailure(error, {}, QString::fromStdWString(reason));
        return false;
    }
    // The kind, not the name, decides the file format.
    const char* fileFormat = withAlpha ? "PNG" : "BMP";
    QString writerReason;
    // Handed to the atomic save, which calls it with the device to write to. It captures image and
    // writerReason by reference, which holds because both outlive the call below.
    const auto write = [&image, fileFormat, &writerReason](QIODevice& device) {
        QImageWriter writer(&device, fileFormat);
        if (writer.write(image)) return true;
        // A file that refused the bytes is the save's failure, which it names.
        const auto* file = qobject_cast<const QFileDevice*>(&device);
        // Without a file error the encoder itself gave up, and only its own text explains that.
        // With one, writerReason stays empty and the save's reason is used further down.
        if (file == nullptr || file->error() == QFileDevice::NoError) writerReason = writer.errorString();
        return false;
    };
    QString fileReason;
    const FileSave outcome = saveFileAtomically(path, write, &fileReason);
    if (outcome == FileSave::saved) return true;
    box = saveFailure(path, outcome, writerReason.isEmpty() ? fileReason : writerReason);
    return false;
}

bool MapEditorFiles::importMapImage(const QString& path, QString& error, double metresPerPixel)
{
    FailureText box;
    return importMapImage(path, error, metresPerPixel, box);
}

// The checks run from cheap to costly: file size, bytes a bitmap header asks for, pixel count from
// the header, then the decoding. The model is touched only after the cells are complete.
bool MapEditorFiles::importMapImage(const QString& path, QString& error, double metresPerPixel, FailureText& box)
{
    // Every way the image fails to load has the one error text; the box says which it was.
    const auto fail = [&](const FailureText& why) {
        error = mapEditorText("failed to load file");
        box = operationFailure(error, why.sentence, why.details);
        return false;
    };
    std::string bytes;
    FailureText failure;
    // The cap passed to the read is 2^30 bytes, which also keeps the size within the int that
    // QByteArray takes below.
    if (readMapFileBytes(path, maxMapImageBytes, bytes, failure) != system::util::FileRead::read)
        return fail(failure);
    // A result of 0, for a file whose need is not known, is never greater than the size, so such a
    // file goes on to the decoder.
    if (const uint64_t needed = bitmapBytesNeeded(bytes); needed > bytes.size())
        return fail(cutShort(path, QStringLiteral("%1 of the %2 bytes its header gives").arg(bytes.size()).arg(needed)));
    // fromRawData does not copy, so bytes must stay unchanged and alive as long as held, the
    // buffer and the reader are in use. Being declared earlier, it is destroyed after them.
    QByteArray held = QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size()));
    QBuffer device(&held);
    device.open(QIODevice::ReadOnly);
    // No format is named, so Qt recognises it from the content. A PNG chosen under the bitmap
    // filter loads all the same.
    QImageReader reader(&device);
    // The grid store's cap, checked before the pixels are decoded and again after.
    const auto tooMany = [](const QSize& pixels) {
        // Multiplied in 64 bits: 65536 x 65536 pixels are 2^32, which would not fit an int and
        // could slip under the cap.
        return static_cast<uint64_t>(pixels.width()) * static_cast<uint64_t>(pixels.height()) > maxMapTextCells;
    };
    const auto pixelsText = [](const QSize& pixels) {
        return QStringLiteral("%1 x %2 pixels").arg(pixels.width()).arg(pixels.height());
    };
    // Some formats give no size before decoding, and size is then invalid. The check after the
    // decoding catches those images.
    const QSize size = reader.size();
    if (size.isValid() && tooMany(size)) return fail(imageTooLarge(path, pixelsText(size)));
    const QImage image = reader.read();
    // A header that gives a size names an image of a kind the editor reads; its pixels then end early.
    if (image.isNull() && size.isValid()) return fail(cutShort(path, reader.errorString()));
    if (image.isNull()) return fail(notAMapFile(path, MapFileKind::image, {}, reader.errorString()));
    if (tooMany(image.size())) return fail(imageTooLarge(path, pixelsText(image.size())));
    const int width = image.width();
    const int height = image.height();
    std::vector<int8_t> cells;
    cells.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto& tables = CellValueTables::instance();
    // Image rows count from the top while the grid is filled from its lower corner, so the bottom
    // row goes first: a height of 3 is read as y = 2, 1, 0. Each grey value is scaled to 0..1, so
    // 51 becomes a probability of 0.2; qGray ignores alpha.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            cells.push_back(tables.valueOfProbability(static_cast<float>(qGray(image.pixel(x, y))) / 255.0f));
    // As with a text file, the question comes only once the image has proved usable, and before
    // the reset that needs its answer.
    reservedLayers_.ask(&window_);
    reservedLayers_.resetKeeping(model_.data());
    auto& data = model_.data();
    const auto step = static_cast<float>(metresPerPixel);
    data.exploreMap.clear();
    // The corner lies half the size below zero on both axes, which centres the image on the
    // origin. An image of 400 x 200 pixels at 0.05 m starts at (-10, -5) and spans 20 m by 10 m.
    data.exploreMap.mergeCells(-static_cast<float>(width) * step / 2, -static_cast<float>(height) * step / 2, step,
                               width, height, cells.data());
    showLoadedGrid();
    return true;
}

// The filter is compared as translated text, so it must come from a chooser built in the same
// language. The error text is dropped here, since box carries what the user sees.
bool MapEditorFiles::runFileKind(const QString& filter, const QString& path, FailureText& box, bool save)
{
    QString error;
    if (filter == compositeFilter())
        return save ? saveCompositeMapFile(path, error, box) : loadCompositeMapFile(path, error, box);
    if (filter == textFilter()) return save ? writeMapTextFile(path, box) : readMapTextFile(path, error, box);
    if (filter == bitmapFilter() || filter == pngFilter()) {
        if (save)
            return exportMapImage(path, error, filter == pngFilter() ? QImage::Format_ARGB32 : QImage::Format_RGB888,
                                  box);
        // Both image filters load the same way, with a fixed cell size: each pixel becomes 0.05 m,
        // so 20 pixels make a metre.
        return importMapImage(path, error, 0.05, box);
    }
    box = operationFailure(mapEditorText("Unknown file type."), {}, {});
    return false;
}

void MapEditorFiles::showFailure(const char* action, const FailureText& box, const QString& path) const
{
    logMapFileFailure(mapEditorLog(), action, path, box);
    showMapFileFailure(&window_, mapEditorText("Error"), path, box);
}

void MapEditorFiles::saveToChosenFile()
{
    const FileChoice choice =
        PromptRunner::current().chooseSaveFile(mapFilePrompt(&window_, "Save to file", saveDir_, true));
    // An empty path means the chooser was cancelled. The folder is remembered only past this
    // point, but even if the save then fails.
    if (choice.path.isEmpty()) return;
    saveDir_ = QFileInfo(choice.path).absolutePath();
    FailureText box;
    // False with an empty sentence is the user's No to the question about unconnected tracks,
    // which needs no failure box.
    if (runFileKind(choice.selectedFilter, choice.path, box, true) || box.sentence.isEmpty()) return;
    showFailure("Saving", box, choice.path);
}

void MapEditorFiles::loadFromChosenFile()
{
    const FileChoice choice =
        PromptRunner::current().chooseOpenFile(mapFilePrompt(&window_, "Load from file", loadDir_, false));
    if (choice.path.isEmpty()) return;
    loadDir_ = QFileInfo(choice.path).absolutePath();
    FailureText box;
    // No test for an empty sentence as in the save: every load path that returns false has filled
    // box.
    if (runFileKind(choice.selectedFilter, choice.path, box, false)) return;
    showFailure("Loading", box, choice.path);
}

} // namespace vemo::kairon::pilot_deck
