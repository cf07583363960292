// Runs the outside transform tool that registers a floor's map against the
// default floor's: the program under the program folder, started with an
// argument vector (no shell) and waited for in a local event loop, so the
// window keeps painting; a tool still running at the deadline is killed. GUI
// thread.
#pragma once

#include <QString>
#include <QStringList>

#include <boost/optional.hpp>

#include <chrono>

namespace vemo::kairon::pilot_deck {

class MapTransformTool {
public:
    static constexpr std::chrono::milliseconds defaultDeadline{30000};

    // programFolder empty: the application's folder.
    explicit MapTransformTool(QString programFolder = {}, std::chrono::milliseconds deadline = defaultDeadline);

    // <program folder>/tools/calc_map_transform/calc_map_transform.exe
    QString program() const;
    bool exists() const;
    // The last complete line of the tool's standard output, read as local
    // 8-bit text; none when it did not start, did not finish in time or
    // printed no complete line.
    boost::optional<QString> run(const QStringList& arguments) const;

private:
    QString programFolder_;
    std::chrono::milliseconds deadline_;
};

} // namespace vemo::kairon::pilot_deck
