/*
 * Raises the default log manager to debug for the object's lifetime and reads back one source's
 * lines through the capture it owns. The level is global, so other sources log at debug meanwhile
 * too.
 */
#include "support/source_log_capture.h"

#include "system/util/log_manager.h"
#include "system/util/logger.h"

#include <algorithm>
#include <utility>

namespace pilotdeck::test {

SourceLogCapture::SourceLogCapture(std::string source)
    : source_(std::move(source)), manager_(vemo::system::util::LogManager::getDefault())
{
    saved_ = manager_->getGlobalConfig();
    auto config = saved_;
    config.logLevel = vemo::system::util::LOG_LEVEL_DEBUG;
    manager_->setGlobalConfig(config);
}

SourceLogCapture::~SourceLogCapture()
{
    manager_->setGlobalConfig(saved_);
}

std::vector<std::string> SourceLogCapture::texts()
{
    // The number makes each call's marker distinct from the ones earlier calls left among the
    // lines.
    const std::string marker = "end of test " + std::to_string(++markers_);
    vemo::system::util::Logger(source_).info("%s", marker.c_str());
    return capture_.textsFrom(source_);
}

bool SourceLogCapture::contains(const std::string& part)
{
    // This logs a marker as well, so a part such as "end of test" always matches.
    auto all = texts();
    return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.find(part) != t.npos; });
}

} // namespace pilotdeck::test
