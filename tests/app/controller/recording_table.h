// A polling table whose items send nothing: each issue of an item is recorded
// with the map window it would carry, and a script may make an item's request
// throw as a failing robot connection does. Any thread.
#pragma once

#include "controller/async_task.h"
#include "controller/update_info_table.h"
#include "core/rectangle.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {

class RecordingTable {
public:
    using Window = std::function<core::RectangleF()>;
    // Runs on each issue before it is recorded; may throw.
    using Script = std::function<void(UpdateInfoItem)>;

    explicit RecordingTable(Window window = {}) : window_(std::move(window))
    {
        for (int32_t index = 0; index < updateInfoItemCount; ++index) {
            const auto item = static_cast<UpdateInfoItem>(index);
            const auto task = AsyncTask<int>::create(3000, true, "item " + std::to_string(index));
            task->requestFunction = [this, item](const AsyncTask<int>::ResultHandler&) {
                record(item);
                return boost::shared_future<int>();
            };
            table.set(item, task);
        }
    }

    void script(Script script)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        script_ = std::move(script);
    }
    std::vector<UpdateInfoItem> sent() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return sent_;
    }
    int count(UpdateInfoItem item) const
    {
        const auto all = sent();
        return static_cast<int>(std::count(all.begin(), all.end(), item));
    }
    std::vector<core::RectangleF> windows() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return windows_;
    }

    UpdateInfoTable table;

private:
    void record(UpdateInfoItem item)
    {
        Script script;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            script = script_;
        }
        if (script)
            script(item);
        std::lock_guard<std::mutex> lock(mutex_);
        sent_.push_back(item);
        windows_.push_back(window_ ? window_() : core::RectangleF());
    }

    const Window window_;
    mutable std::mutex mutex_;
    Script script_;
    std::vector<UpdateInfoItem> sent_;
    std::vector<core::RectangleF> windows_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
