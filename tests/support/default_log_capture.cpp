#include "support/default_log_capture.h"

#include "system/util/log_manager.h"

namespace pilotdeck::test {

using namespace vemo::system::util;

namespace {

const char* const markerSource = "pilotdeck.test.DefaultLogCapture";

} // namespace

DefaultLogCapture::DefaultLogCapture(LogLevel level) : appender_(std::make_shared<CapturingLogAppender>(level))
{
    appender_->includeSources().push_back(markerSource);
    LogManager::getDefault()->addAppender(appender_);
}

DefaultLogCapture::~DefaultLogCapture()
{
    LogManager::getDefault()->removeAppender(appender_);
}

void DefaultLogCapture::sync()
{
    const std::string marker = std::to_string(++syncs_);
    LogManager::getDefault()->enqueue(markerSource, LOG_LEVEL_FATAL, marker.data(), marker.size());
    while (appender_->waitFor(appender_->records().size() + 1, std::chrono::seconds(10))) {
        const auto markers = appender_->textsFrom(markerSource);
        if (!markers.empty() && markers.back() == marker)
            return;
    }
}

std::vector<std::shared_ptr<const LogData>> DefaultLogCapture::recordsFrom(const std::string& source) const
{
    std::vector<std::shared_ptr<const LogData>> found;
    for (const auto& record : appender_->records())
        if (record->logSource == source)
            found.push_back(record);
    return found;
}

std::vector<std::string> DefaultLogCapture::textsFrom(const std::string& source) const
{
    return appender_->textsFrom(source);
}

} // namespace pilotdeck::test
