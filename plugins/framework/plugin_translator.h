// The one translator a plug-in installs for its own texts:
// "plugin_<language>" from <plug-in folder>/res/lang, installed into the
// application only when the file loads; removed and deleted with this object.
// The language comes from a setting, so only a plain code ("en_US", "zh") ever
// becomes part of a file name. GUI thread.
#pragma once

#include "system/util/logger.h"

#include <boost/filesystem/path.hpp>

#include <QTranslator>

#include <memory>
#include <string>

namespace vemo::plugin {

class PluginTranslator {
public:
    // Null, with a warning, when language is not 1 to 16 letters or underscores.
    static std::unique_ptr<PluginTranslator> create(const boost::filesystem::path& folder,
                                                    const std::string& language,
                                                    const system::util::Logger& logger);
    ~PluginTranslator();
    PluginTranslator(const PluginTranslator&) = delete;
    PluginTranslator& operator=(const PluginTranslator&) = delete;

    // A missing file leaves the translator not installed, which is no error.
    bool installed() const { return installed_; }

private:
    PluginTranslator(const boost::filesystem::path& folder, const std::string& language);

    QTranslator translator_;
    bool installed_ = false;
};

// Whether text may name a translation file: [A-Za-z_]{1,16}.
bool isPlainLanguageCode(const std::string& text);

} // namespace vemo::plugin
