// Pulls every layer of a connected robot's map into a new composite map, one
// request at a time, with step texts, cancel and a per-request wait limit.
// Blocks its caller for the whole pull: never call it on a GUI thread or on a
// robot client's IO thread (no reply could reach the wait there).
#pragma once

#include "core/rectangle.h"
#include "robot_platforms/objects/composite_map.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::detail {
class KaironAsyncClient;
}

namespace vemo::robot_platforms::objects {

class CompositeMapGetter {
public:
    // Every operation is called on the getter's caller's thread. A cancel asked
    // from another thread should be read from an atomic flag in isCanceled.
    class ProgressCallbackBase {
    public:
        virtual ~ProgressCallbackBase();
        // True asks the getter to stop; checked before each step, before each
        // poll of a wait, and once at the end.
        virtual bool isCanceled();
        // One wait lasts at most pollCount polls of pollIntervalMs; read afresh
        // for every request.
        virtual void getWaitPolicy(uint32_t& pollCount, uint32_t& pollIntervalMs);
        // The step's text, as each step starts.
        virtual void onProgress(const std::string& step);

        uint32_t pollCount = 300;
        uint32_t pollIntervalMs = 100;
    };

    // Never cancels and reports nothing; 300 polls of 100 ms. Shared by every getter.
    static ProgressCallbackBase defaultProgressCallback;

    // The callback is not owned and must outlive the getter.
    explicit CompositeMapGetter(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client,
                                ProgressCallbackBase* callback = &defaultProgressCallback);
    ~CompositeMapGetter();

    // A new map, or null when cancelled. Errors the getter does not absorb (a
    // lost connection, a time-out, a reply that cannot be decoded) are thrown
    // as SDK exceptions and the partly built map is dropped.
    boost::shared_ptr<CompositeMap> getCompositeMap();
    // Never throws: null with "canceled.", the exception's what() text or
    // "unknown exception."; the error text is empty on success.
    boost::shared_ptr<CompositeMap> tryGetCompositeMap(std::string& error);

private:
    // False when cancelled; otherwise reports the step.
    bool beginStep(const char* step);
    // Sends with a fresh synchronizer's callback and polls for the reply. False
    // when refused or cancelled (no value); other errors and the time-out throw.
    template <typename T, typename Send>
    bool waitForReply(Send&& send, T& value);

    // The area of every map request of one pull; all zero when unknown.
    core::RectangleF knownArea();
    // Each appends its layer when there is one; false when cancelled.
    bool appendExplore(CompositeMap& map, const core::RectangleF& area);
    bool appendLines(CompositeMap& map, const char* step, const char* usage, int32_t artifactUsage);
    bool appendHomeDocks(CompositeMap& map);
    bool appendPois(CompositeMap& map);
    bool appendExtraMaps(CompositeMap& map, const core::RectangleF& area);
    bool appendRectangleAreas(CompositeMap& map, const core::RectangleF& area);

    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client_;
    ProgressCallbackBase* callback_;
};

} // namespace vemo::robot_platforms::objects
