/*
 * Holds the load and save logic that the basic widgets share, for two documents selected by type.
 * A load hands the stored value to the show function and keeps a copy for that document. A save
 * then chooses between the copy, removal and the edited value. The choice rests on edited_, which
 * noteChange sets, except while loading_ marks the changes as the load's own.
 */
#include "vexel_cfg_tool/widgets/widget_base.h"

#include "vexel_cfg_tool/helpers/json_path.h"

#include <stdexcept>

namespace vemo::kairon::pilot_deck {
namespace {

void checkType(config::TargetConfigType type)
{
    if (type != config::Kairon && type != config::Base)
        throw std::runtime_error("invalid config::TargetConfigType.");
}

} // namespace

WidgetBase::WidgetBase(const ConfigItemMetadata& item)
    : kaironPath(item.kairon_path), basePath(item.base_path), kaironScaleFactor(item.kairon_scale_factor),
      baseScaleFactor(item.base_scale_factor), valueKind(item.data_type), depends(item.depends)
{
}

WidgetBase::~WidgetBase() = default;

const std::string& WidgetBase::configPath(config::TargetConfigType type) const
{
    // This check also guards the loaded_ index in loadValue and saveValue, which call configPath
    // first.
    checkType(type);
    return type == config::Kairon ? kaironPath : basePath;
}

double WidgetBase::scaleFactor(config::TargetConfigType type) const
{
    checkType(type);
    return type == config::Kairon ? kaironScaleFactor : baseScaleFactor;
}

bool WidgetBase::loadValue(config::TargetConfigType type, const Json::Value& document,
                           const std::function<bool(const Json::Value*)>& show)
{
    const std::string& path = configPath(type);
    // With an empty path there is nothing to read in this document; the flags and the copy stay as
    // they are.
    if (path.empty())
        return true;
    const Json::Value* value = jsonValueAtPath(document, path);
    loading_ = true;
    const bool shown = show(value);
    loading_ = false;
    edited_ = false;
    loaded_[type] = value ? boost::make_optional(*value) : boost::none;
    return shown;
}

bool WidgetBase::saveValue(config::TargetConfigType type, Json::Value& document,
                           const std::function<Json::Value()>& value)
{
    const std::string& path = configPath(type);
    if (path.empty())
        return true;
    // The copy comes first, so a value that could not be shown, or was rounded for display,
    // survives a save. A value missing at load has no copy and goes to the other branches.
    if (!edited_ && loaded_[type])
        makeJsonValueAtPath(document, path) = *loaded_[type];
    else if (isDefault())
        removeJsonValueAtPath(document, path);
    else
        makeJsonValueAtPath(document, path) = value();
    return true;
}

void WidgetBase::noteChange()
{
    if (!loading_)
        edited_ = true;
}

} // namespace vemo::kairon::pilot_deck
