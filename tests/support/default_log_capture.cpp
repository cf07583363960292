/*
 * Puts an appender of its own on the default log manager and reads back what reached it. Each
 * query first goes through flush, which logs a marker and waits for it, then copies the appender's
 * records from skipped_ onward and filters them. The text queries are built on the record queries.
 * Nothing here removes records from the appender; clear only moves skipped_ forward.
 */
#include "support/default_log_capture.h"

#include "system/util/log_manager.h"
#include "system/util/logger.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace pilotdeck::test {

namespace {
const char* const markerSource = "pilotdeck.test.DefaultLogCapture";
// Numbers the captures of the process, so the first one waits for "flush 1" and the second for
// "flush 2".
std::atomic<unsigned> captureCount{0};
} // namespace

DefaultLogCapture::DefaultLogCapture()
    : appender_(std::make_shared<CapturingLogAppender>()), marker_("flush " + std::to_string(++captureCount))
{
    vemo::system::util::LogManager::getDefault()->addAppender(appender_);
    // Records queued before this capture existed (an earlier test's) would otherwise arrive here.
    clear();
}

DefaultLogCapture::~DefaultLogCapture()
{
    vemo::system::util::LogManager::getDefault()->removeAppender(appender_);
}

void DefaultLogCapture::flush()
{
    // Records are written in queue order, so the marker arrives after all earlier ones.
    // Each capture counts only its own: another one alive logs markers too.
    vemo::system::util::fatal(markerSource, "%s", marker_.c_str());
    ++markers_;
    for (;;) {
        // The count starts at record 0 and not at skipped_, because markers_ also runs from
        // construction: after the constructor's clear, the first query waits for two of its own
        // markers.
        const auto records = appender_->records();
        std::size_t seen = 0;
        for (const auto& record : records)
            seen += record->logSource == markerSource && record->stringOfLog == marker_ ? 1 : 0;
        if (seen >= markers_)
            return;
        // Waits for one record more than the snapshot held; whatever arrives, a marker or not,
        // leads to a fresh snapshot and count.
        if (!appender_->waitFor(records.size() + 1))
            throw std::runtime_error("log records did not arrive");
    }
}

std::vector<std::shared_ptr<const vemo::system::util::LogData>> DefaultLogCapture::recordsFromAny(
    const std::vector<std::string>& sources)
{
    flush();
    std::vector<std::shared_ptr<const vemo::system::util::LogData>> found;
    const auto records = appender_->records();
    for (std::size_t i = skipped_; i < records.size(); ++i)
        if (std::find(sources.begin(), sources.end(), records[i]->logSource) != sources.end())
            found.push_back(records[i]);
    return found;
}

std::vector<std::shared_ptr<const vemo::system::util::LogData>> DefaultLogCapture::recordsFrom(const std::string& source)
{
    return recordsFromAny({source});
}

std::vector<std::string> DefaultLogCapture::textsFromAny(const std::vector<std::string>& sources)
{
    std::vector<std::string> texts;
    for (const auto& record : recordsFromAny(sources))
        texts.push_back(record->stringOfLog);
    return texts;
}

std::vector<std::string> DefaultLogCapture::textsFrom(const std::string& source)
{
    return textsFromAny({source});
}

std::vector<std::shared_ptr<const vemo::system::util::LogData>> DefaultLogCapture::records()
{
    flush();
    std::vector<std::shared_ptr<const vemo::system::util::LogData>> found;
    // All captures share markerSource, so the filter below drops the markers of other live
    // captures too.
    const auto records = appender_->records();
    for (std::size_t i = skipped_; i < records.size(); ++i)
        if (records[i]->logSource != markerSource)
            found.push_back(records[i]);
    return found;
}

std::vector<std::string> DefaultLogCapture::texts()
{
    std::vector<std::string> texts;
    for (const auto& record : records())
        texts.push_back(record->stringOfLog);
    return texts;
}

void DefaultLogCapture::clear()
{
    flush();
    // Taken after flush, so that records still queued when clear was called fall below the mark
    // and are skipped as well.
    skipped_ = appender_->records().size();
}

} // namespace pilotdeck::test
