/*
 * Loads a composite map file, lets the user type a new id for its rectangle-area layer, and writes
 * the map back. loadMapFile fills map_ and layer_ and enables Save; onBtnSave checks the typed id,
 * sets it on the layer and saves the whole map. The two pointers belong together: layer_ is a
 * layer of the map in map_, so a new load drops the old layer first.
 */
#include "areas/schedule_area/nrvn_set_map_id_form.h"

#include "robot_platforms/objects/composite_map_reader.h"
#include "robot_platforms/objects/composite_map_writer.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/objects/rectangle_area_map_layer.h"
#include "ui_nrvn_set_map_id_form.h"
#include "host_api/widgets/file_save_reason.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/widgets/system_reason.h"

#include <boost/optional.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace objects = vemo::robot_platforms::objects;
using vemo::kairon::pilot_deck::MessageBoxPrompt;
using vemo::kairon::pilot_deck::PromptRunner;
using vemo::kairon::pilot_deck::fileFailureText;
using vemo::kairon::pilot_deck::homeFilePrompt;
using vemo::kairon::pilot_deck::showFileFailure;
using vemo::kairon::pilot_deck::showFileSaveFailure;
using vemo::kairon::pilot_deck::withSystemReason;

namespace {

constexpr const char* RECTANGLE_AREA_USAGE = "rectangle_area";

// Shows a message without a parent window, through the same runner as the other prompts of this
// form.
void tell(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    MessageBoxPrompt prompt;
    prompt.icon = icon;
    prompt.title = title;
    prompt.text = text;
    PromptRunner::current().askMessageBox(prompt);
}

// The first layer of the rectangle-area type and usage, in the map's order.
boost::shared_ptr<objects::RectangleAreaMapLayer> rectangleAreaLayer(const objects::CompositeMap& map)
{
    // The type and usage decide the match, and the cast comes after: a match of another class ends
    // the search with null, which the caller treats as no layer.
    for (const auto& layer : map.maps()) {
        if (layer && layer->getType() == objects::RECTANGLE_AREA_MAP_LAYER_TYPE &&
            layer->getUsage() == RECTANGLE_AREA_USAGE)
            return boost::dynamic_pointer_cast<objects::RectangleAreaMapLayer>(layer);
    }
    return nullptr;
}

// The canonical lower-case form, or none for text that is not a UUID.
boost::optional<std::string> canonicalUuid(const std::string& text)
{
    // The generator throws on text it cannot parse. It also takes forms without dashes, so
    // 0123456789ABCDEF0123456789ABCDEF becomes 01234567-89ab-cdef-0123-456789abcdef.
    try {
        return boost::uuids::to_string(boost::uuids::string_generator()(text));
    } catch (const std::runtime_error&) {
        return boost::none;
    }
}

} // namespace

NrvnSetMapIdForm::NrvnSetMapIdForm(QWidget* parent) : QDialog(parent), form_(std::make_unique<Ui::NrvnSetMapIdForm>())
{
    form_->setupUi(this);
    // Save stays off until loadMapFile has found a layer to change.
    form_->btnSave->setEnabled(false);
    connect(form_->btnSelect, &QPushButton::clicked, this, &NrvnSetMapIdForm::onBtnSelect);
    connect(form_->btnSave, &QPushButton::clicked, this, &NrvnSetMapIdForm::onBtnSave);
    connect(form_->btnCancel, &QPushButton::clicked, this, &QDialog::close);
}

NrvnSetMapIdForm::~NrvnSetMapIdForm() = default;

void NrvnSetMapIdForm::onBtnSelect()
{
    const QString path =
        PromptRunner::current().chooseOpenFile(homeFilePrompt(this, tr("Select a map file"), QStringLiteral("*.nvcm"))).path;
    // A cancelled choice leaves the loaded map and its fields as they were.
    if (path.isEmpty()) return;
    form_->lineEditMapFile->setText(path);
    loadMapFile(path);
}

void NrvnSetMapIdForm::forgetLayer()
{
    layer_.reset();
    form_->lineEditCurrentId->clear();
    form_->btnSave->setEnabled(false);
}

void NrvnSetMapIdForm::loadMapFile(const QString& path)
{
    // Comes before the read, so that both early returns below leave Save disabled and no id of the
    // previous file on show.
    forgetLayer();
    std::string error;
    map_ = objects::CompositeMapReader().tryLoadFile(error, path.toStdString());
    if (!map_) {
        // The reader's words are English: the details hold them beside the file.
        showFileFailure(this, tr("Error"), tr("Load nvcm error"), path, QString::fromStdString(error));
        return;
    }
    layer_ = rectangleAreaLayer(*map_);
    if (!layer_) {
        tell(QMessageBox::Warning, tr("Warning"),
             fileFailureText(tr("No rectangle area map layer in this nvcm"), path));
        return;
    }
    form_->lineEditCurrentId->setText(QString::fromStdString(layer_->getId()));
    form_->btnSave->setEnabled(true);
}

void NrvnSetMapIdForm::onBtnSave()
{
    // Saving needs both: map_ can be set while layer_ is null, after loading a map without the
    // wanted layer.
    if (!map_ || !layer_) return;
    const QString typed = form_->lineEditNewId->text();
    const boost::optional<std::string> id = canonicalUuid(typed.toStdString());
    if (!id) {
        tell(QMessageBox::Critical, tr("Error"),
             tr("Invalid map id, please input an uuid") + QLatin1Char('\n') + tr("New Map Id: %1").arg(typed));
        return;
    }
    // The layer is shared with map_, so the change is part of the map written below.
    layer_->setId(*id);
    std::string error;
    const QString path = form_->lineEditMapFile->text();
    // Cleared first so that an error left by an earlier call is not blamed on this save. The value
    // is copied right after the write, before the dialogs and text calls can change it.
    errno = 0;
    const bool saved = objects::CompositeMapWriter().trySaveFile(error, path.toStdString(), *map_);
    // The system's words tell the operator's sentence what stood in the way.
    const int code = errno;
    if (saved)
        tell(QMessageBox::Information, tr("Information"), tr("save nvcm successfully"));
    else
        showFileSaveFailure(this, tr("Error"), tr("save to nvcm error"), path,
                            withSystemReason(QString::fromStdString(error), code));
}
