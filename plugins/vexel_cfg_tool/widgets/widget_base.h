// What every configuration widget and page is to the forms: a value at an
// item's dotted path in one of the device's two documents, loaded and saved
// without knowing the widget's kind. A widget in its default state removes the
// value at save, so the device's own default applies. A value the user has not
// edited since the load is written back exactly as it was loaded, so a save
// never changes what the user did not touch. GUI thread.
#pragma once

#include "vexel_cfg_tool/metadata/config_group_metadata.h"

#include <boost/optional.hpp>
#include <json/json.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class VexelCfgUiHelper;

namespace config {
// The document a load or save works on.
enum TargetConfigType : int32_t { Kairon = 0, Base = 1 };
} // namespace config

class WidgetBase {
public:
    WidgetBase() = default;
    // Paths, factors, value kind and dependencies of the item.
    explicit WidgetBase(const ConfigItemMetadata& item);
    virtual ~WidgetBase();

    // Reserved slots, kept so the operations after them keep their places.
    virtual void reservedA(int32_t value) = 0;
    virtual bool reservedB() = 0;
    virtual void setHidden(bool hidden) { hidden_ = hidden; }
    virtual bool isHidden() const { return hidden_; }
    virtual bool reservedC() = 0;
    // False when the stored value cannot be shown (the widget then shows its
    // default state and keeps the value for the save).
    virtual bool loadConfig(config::TargetConfigType type, const Json::Value& document, VexelCfgUiHelper* helper) = 0;
    virtual bool saveConfig(config::TargetConfigType type, Json::Value& document, VexelCfgUiHelper* helper) = 0;
    virtual bool isDefault() const { return true; }

    // Throw std::runtime_error for a type other than Kairon and Base.
    const std::string& configPath(config::TargetConfigType type) const;
    double scaleFactor(config::TargetConfigType type) const;

    std::string kaironPath;
    std::string basePath;
    double kaironScaleFactor = 1.0;
    double baseScaleFactor = 1.0;
    DataType valueKind = DataType::Float;
    std::vector<ConfigDependMetadata> depends;

protected:
    // The frame of the basic widgets' load: show gets the stored value (null
    // when missing) and answers whether it could show it.
    bool loadValue(config::TargetConfigType type, const Json::Value& document,
                   const std::function<bool(const Json::Value*)>& show);
    // The frame of their save: the kept value while unedited, else removal in
    // the default state, else what value gives.
    bool saveValue(config::TargetConfigType type, Json::Value& document, const std::function<Json::Value()>& value);
    // Called by every change of the editors; changes made by a load do not count.
    void noteChange();

private:
    bool hidden_ = false;
    bool loading_ = false;
    bool edited_ = false;
    std::array<boost::optional<Json::Value>, 2> loaded_;
};

} // namespace vemo::kairon::pilot_deck
