/*
 * Starts the tool and waits in a local event loop for its end, a failed start or the deadline,
 * whichever comes first, then picks one line from its output. Process, timer and loop live only
 * for the one call, so a run leaves nothing behind in the object.
 */
#include "map_editor/map_transform_tool.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace vemo::kairon::pilot_deck {

MapTransformTool::MapTransformTool(QString programFolder, std::chrono::milliseconds deadline)
    : programFolder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(programFolder)),
      deadline_(deadline)
{
}

QString MapTransformTool::program() const
{
    return programFolder_ + "/tools/calc_map_transform/calc_map_transform.exe";
}

bool MapTransformTool::exists() const
{
    return QFileInfo(program()).isFile();
}

boost::optional<QString> MapTransformTool::run(const QStringList& arguments) const
{
    QProcess process;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                     &QEventLoop::quit);
    // A process that fails to start emits no finished signal, so without this the loop would wait
    // for the deadline. Other errors need no quit here: a crash is followed by finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) loop.quit();
    });
    process.start(program(), arguments, QIODevice::ReadWrite);
    deadline.start(deadline_);
    // Queued quits from before exec would be lost: check the state first.
    if (process.state() != QProcess::NotRunning) loop.exec();
    if (process.state() != QProcess::NotRunning) {
        // Output printed before the deadline is discarded. The short wait lets the killed process
        // be reaped before its QProcess is destroyed.
        process.kill();
        process.waitForFinished(1000);
        return boost::none;
    }
    process.setReadChannel(QProcess::StandardOutput);
    boost::optional<QString> last;
    while (process.canReadLine()) last = QString::fromLocal8Bit(process.readLine());
    return last;
}

} // namespace vemo::kairon::pilot_deck
