/*
 * Saves the current points of a scanning lidar to a text file the user picks. dumpScanData copies
 * the points, asks for a path and passes both to writeScanDump, which saves the text made by
 * scanDumpText. A failed save ends in a warning box; a lidar in another state ends the call
 * without a word.
 */
#include "framegrabber/report/scan_dump.h"

#include "host_api/widgets/atomic_file_save.h"
#include "host_api/widgets/file_save_reason.h"
#include "host_api/widgets/prompt_runner.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {

QString scanDumpText(const std::vector<LidarScanPoint>& points)
{
    // The count comes from the same vector as the lines, so the two agree; an empty scan still
    // gives the three header lines, with a count of 0. A point at 12.5, 1000 and 47 becomes
    // "12.5000 1000.0 47".
    QString text = QStringLiteral("#KXLIDAR SCAN DATA\n#COUNT=%1\n#Angule\tDistance\tQuality\n").arg(points.size());
    for (const LidarScanPoint& point : points) {
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(QString::number(point.angle, 'f', 4), QString::number(point.distance, 'f', 1),
                         QString::number(point.quality));
    }
    return text;
}

bool writeScanDump(const QString& path, const std::vector<LidarScanPoint>& points, QString* reason)
{
    // In the locale's encoding, as a text stream writes it.
    return saveFileAtomically(path, scanDumpText(points).toLocal8Bit().toStdString(), reason) == FileSave::saved;
}

void dumpScanData(ILidar& lidar, QWidget* parent)
{
    if (lidar.getStatus() != ILidar::statusScanning) return;
    // The scan of the moment the button was pressed; scanning goes on meanwhile.
    const std::vector<LidarScanPoint> points = lidar.getScanPoints();
    const FileChoice choice = PromptRunner::current().chooseSaveFile(
        homeFilePrompt(parent, QCoreApplication::translate("ScanViewWidget", "Open Config"),
                       QCoreApplication::translate("ScanViewWidget", "All Files (*.*)")));
    // An empty path means there is nothing to write to, so no warning follows.
    if (choice.path.isEmpty()) return;
    QString reason;
    // From here on the save has failed, and reason feeds both the sentence and the details of the
    // warning.
    if (writeScanDump(choice.path, points, &reason)) return;
    MessageBoxPrompt warning;
    warning.icon = QMessageBox::Warning;
    warning.title = QCoreApplication::translate("ScanViewWidget", "Warning");
    warning.text = QCoreApplication::translate("ScanViewWidget", "Can not open file: %1").arg(choice.path);
    // What the operator can do about it, in their language: the system's words are the details.
    const QString sentence = fileSaveReasonSentence(choice.path, reason);
    if (!sentence.isEmpty()) warning.text += QLatin1Char('\n') + sentence;
    warning.buttons = QMessageBox::Ok;
    warning.buttonTexts = {{QMessageBox::Ok, QCoreApplication::translate("ScanViewWidget", "Confirm")}};
    warning.detailedText = fileFailureDetails(choice.path, reason);
    PromptRunner::current().askMessageBox(warning);
}

} // namespace vemo::kairon::pilot_deck
