/*
 * Takes a catalogue revision from download to a registered or replaced plug-in, using the host's
 * cloud service, unpacker and registry. Install and upgrade both save the package under temp,
 * check its hash and entry list, and unpack only what passed, with the listed size sum as the
 * bound. Install unpacks into a new folder and swaps the registry record last. Upgrade moves the
 * old files to a working folder first and moves them back if a later step fails. In both, the old
 * plug-in is stopped and its loader dropped before its files are touched.
 */
#include "plugin_host/plugin_package_installer.h"

#include "plugin_host/plugin_folder_files.h"
#include "plugin_host/plugin_folder_scan.h"
#include "plugin_host/plugin_manager_service.h"
#include "plugin_host/plugin_paths.h"
#include "plugin_host/plugin_versions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTime>

#include <boost/thread/lock_guard.hpp>

namespace vemo::kairon::pilot_deck {
namespace {

using Outcome = PluginPackageUnpacker::Outcome;

// Digits only, so that it fits into a file name: 14:05:09.123 gives "140509123".
QString timeOfDay()
{
    return QTime::currentTime().toString("hhmmsszzz");
}

// A c_str() taken from the returned temporary stays valid until the logging call it is passed to
// has ended.
std::string stdText(const QString& value)
{
    return value.toStdString();
}

// Deletes the downloaded package whichever way the operation ends.
class PackageFile {
public:
    explicit PackageFile(QString path) : path_(std::move(path)) {}
    ~PackageFile()
    {
        // A failed download hands over an empty path, and then there is nothing to delete.
        if (!path_.isEmpty()) {
            QFile::remove(path_);
        }
    }
    // A copy would delete the package while the first owner still needs it.
    PackageFile(const PackageFile&) = delete;
    PackageFile& operator=(const PackageFile&) = delete;

private:
    const QString path_;
};

} // namespace

// The program folder is read once, so both paths stay the same for the whole operation.
PluginPackageInstaller::PluginPackageInstaller(PluginManagerService& host)
    : host_(host), temp_(host.getProgramFolder() + "/temp"), plugins_(host.getProgramFolder() + "/plugins")
{
}

// Returns the path of the saved package, or an empty string when a step fails. The caller has to
// delete the file; install and upgrade leave that to PackageFile.
QString PluginPackageInstaller::download(const PluginInfo& catalogueRecord)
{
    if (!catalogueRecord.latestRevision || !isValidPluginId(catalogueRecord.id)) {
        return QString();
    }
    const char* id = catalogueRecord.id.c_str();
    ICloudPluginManager* cloud = host_.cloud_.get();
    const std::vector<uint8_t> bytes =
        cloud != nullptr ? cloud->downloadPluginPackage(catalogueRecord.id, catalogueRecord.latestRevision->id)
                         : std::vector<uint8_t>();
    // Empty bytes stand for a missing cloud service as well as for a download that brought
    // nothing.
    if (bytes.empty()) {
        host_.logger().warn("plugin id %s download failure", id);
        return QString();
    }
    const QString path = temp_ + "/package_" + QString::fromStdString(catalogueRecord.id) + "_" + timeOfDay() + ".zip";
    QFile file(path);
    if (!QDir().mkpath(temp_) || !isPathInside(path, temp_) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        host_.logger().warn("plugin id %s download file save failure", id);
        return QString();
    }
    const auto size = static_cast<qint64>(bytes.size());
    // A write may only reach the file's buffer, so the flush is needed to notice a full disk here.
    // A partly written file is removed at once, because the caller gets no path to clean up with.
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush()) {
        file.remove();
        host_.logger().warn("plugin id %s download file save failure", id);
        return QString();
    }
    return path;
}

// The new copy is unpacked and checked in its own folder before the registry changes, so a failure
// up to that point leaves an installed plug-in as it was.
boost::shared_ptr<PluginInfo> PluginPackageInstaller::install(const boost::shared_ptr<PluginInfo>& catalogueRecord)
{
    // With the same id passed twice, only its form is tested; an installed copy is looked up
    // later, in replaceInstalled.
    if (!catalogueRecord || !acceptsId(catalogueRecord->id, catalogueRecord->id)) {
        return nullptr;
    }
    const std::string& id = catalogueRecord->id;
    if (!catalogueRecord->latestRevision || !isApiCompatible(*catalogueRecord->latestRevision)) {
        host_.logger().warn("the latest version of plugin (id: %s) does not compatible", id.c_str());
        return nullptr;
    }
    if (!QDir().mkpath(plugins_)) {
        host_.logger().warn("plugin dir does not exist");
        return nullptr;
    }
    const QString working = temp_ + "/" + QString::fromStdString(id);
    if (!makeWorkingFolder(working)) {
        host_.logger().warn("plugin id %s create temp dir failure", id.c_str());
        return nullptr;
    }
    const QString package = download(*catalogueRecord);
    const PackageFile packageFile(package);
    // The time suffix keeps the new folder apart from the installed copy's, for example
    // plugins/abc_140509123, so the old files stay in use while the new ones are unpacked.
    const QString target = plugins_ + "/" + QString::fromStdString(id) + "_" + timeOfDay();
    boost::shared_ptr<PluginInfo> record;
    const auto listed = package.isEmpty() ? std::nullopt : checkPackage(id, package, *catalogueRecord->latestRevision);
    if (listed && isPathInside(target, plugins_) && unpackInto(id, package, target, *listed)) {
        record = unpackedRecord(id, target, id);
        // This step comes last because it is the one that touches the old plug-in. When it
        // declines, dropping the record makes the cleanup below remove the new folder.
        if (!record || !replaceInstalled(record, target)) {
            record.reset();
        }
    }
    // A null record marks a failure, and a half-finished unpack may have left files behind. On
    // success the folder must stay, as the registered plug-in lives in it.
    if (!record && QFileInfo::exists(target)) {
        removeDirectoryRecursively(target);
    }
    removeDirectoryRecursively(working);
    return record;
}

// Every test that can refuse the upgrade, the download and package check included, runs before
// takeOut, so a refusal leaves the plug-in running. After takeOut the record has no loader,
// whether the result is true or false.
bool PluginPackageInstaller::upgrade(const boost::shared_ptr<PluginInfo>& installedRecord,
                                     const boost::shared_ptr<PluginInfo>& catalogueRecord)
{
    if (!installedRecord || !catalogueRecord || !catalogueRecord->latestRevision) {
        return false;
    }
    const VersionInfo& latest = *catalogueRecord->latestRevision;
    // An installed record without a version skips this comparison, so a compatible revision may
    // replace it whatever its number.
    if (installedRecord->version &&
        !isNewerVersion(latest.version, installedRecord->version->version)) {
        return false;
    }
    if (!isApiCompatible(latest) || !acceptsId(installedRecord->id, catalogueRecord->id)) {
        return false;
    }
    const std::string& id = installedRecord->id;
    const QString folder = QString::fromStdString(installedRecord->localPath);
    // An empty or relative folder would move the working directory's files.
    if (!QFileInfo(folder).isAbsolute() || !QFileInfo(folder).isDir()) {
        return false;
    }
    const std::string subject = id + " of " + installedRecord->localPath;
    const QString working = temp_ + "/" + QString::fromStdString(id);
    if (!makeWorkingFolder(working)) {
        host_.logger().warn("plugin id %s create temp dir failure", subject.c_str());
        return false;
    }
    const QString package = download(*catalogueRecord);
    const PackageFile packageFile(package);
    const auto listed = package.isEmpty() ? std::nullopt : checkPackage(subject, package, latest);
    if (!listed) {
        removeDirectoryRecursively(working);
        return false;
    }
    // The plug-in must be stopped and its loader released before the files move, since the
    // platform may lock the file of a loaded library.
    takeOut(id, *installedRecord);
    if (!moveDirectoryContents(folder, working, false)) {
        host_.logger().warn("plugin id %s move original plugin files failure", subject.c_str());
        // The move may have stopped halfway, so the folder can still hold old files that exist
        // nowhere else; false keeps them from being cleared.
        restoreOldFiles(subject, folder, working, false);
        return false;
    }
    // The record read back only proves that the new files describe this id; it is not put into the
    // registry.
    if (!unpackInto(subject, package, folder, *listed) || !unpackedRecord(subject, folder, id)) {
        // By now the old files are all in the working folder and the plug-in folder holds just
        // what the unpack wrote, so it is cleared before they return.
        restoreOldFiles(subject, folder, working, true);
        return false;
    }
    // Until here the working folder held the old files needed for a rollback, so it may go only
    // after the new ones have passed.
    removeDirectoryRecursively(working);
    // Nothing is reloaded here: the record keeps its old version, and the next
    // load gives it a loader for the new files.
    return true;
}

bool PluginPackageInstaller::acceptsId(const std::string& id, const std::string& catalogueId)
{
    // The id becomes part of file and folder names under temp and plugins, so its form has to be
    // tested before a path is built from it.
    if (isValidPluginId(id) && id == catalogueId) {
        return true;
    }
    host_.logger().warn("plugin id %s refused, not fit for a file name or not the catalogue's %s", id.c_str(),
                     catalogueId.c_str());
    return false;
}

bool PluginPackageInstaller::makeWorkingFolder(const QString& path)
{
    // The order matters: the path is confirmed to lie inside temp before anything is removed
    // recursively. The result is an empty folder, without leftovers that could mix with the files
    // moved in.
    return QDir().mkpath(temp_) && isPathInside(path, temp_) && removeDirectoryRecursively(path) &&
           QDir().mkpath(path);
}

bool PluginPackageInstaller::hashMatches(const std::string& subject, const QString& package,
                                         const std::string& expected)
{
    if (expected.empty()) {
        host_.logger().warn("plugin id %s package carries no hash, unpacked unchecked", subject.c_str());
        return true;
    }
    QFile file(package);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // toHex gives lower-case digits, so the expected text is trimmed and lowered first: " AB12" is
    // compared as "ab12". A file that cannot be opened or read counts as a mismatch.
    if (file.open(QIODevice::ReadOnly) && hash.addData(&file) &&
        hash.result().toHex() == QByteArray::fromStdString(expected).trimmed().toLower()) {
        return true;
    }
    host_.logger().warn("plugin id %s package hash mismatch", subject.c_str());
    return false;
}

std::optional<qint64> PluginPackageInstaller::checkPackage(const std::string& subject, const QString& package,
                                                          const VersionInfo& revision)
{
    // The hash is tested first, so a package with a wrong one never reaches the archive tool.
    if (!hashMatches(subject, package, revision.packageHash)) {
        return std::nullopt;
    }
    const PluginPackageLimits limits = PluginPackageLimits::fromSettings(host_.config_.get());
    const PluginPackageUnpacker::Result listed = host_.unpacker_.inspect(package, limits);
    // Without a default label the compiler can point out an outcome added later and not handled
    // here.
    switch (listed.outcome) {
    case Outcome::done:
        return listed.listing.unpackedBytes;
    case Outcome::toolMissing:
        host_.logger().warn("plugin id %s can not find uncompress tool", subject.c_str());
        return std::nullopt;
    case Outcome::refused:
        warnRefused(subject, listed.listing, limits);
        return std::nullopt;
    case Outcome::grewPastListing:
    case Outcome::timedOut:
    case Outcome::failed:
        break;
    }
    host_.logger().warn("plugin id %s uncompress failure", subject.c_str());
    return std::nullopt;
}

void PluginPackageInstaller::warnRefused(const std::string& subject, const PluginPackageListing& listing,
                                         const PluginPackageLimits& limits)
{
    const char* plugin = subject.c_str();
    // Held in a named string because the pointers from detail.c_str() are needed in the calls
    // below.
    const std::string detail = stdText(listing.detail);
    switch (listing.verdict) {
    case PluginPackageListing::Verdict::unsupportedArchive:
        host_.logger().warn("plugin id %s package is a %s archive, not zip, 7z or tar", plugin, detail.c_str());
        return;
    case PluginPackageListing::Verdict::unsafeEntry:
        host_.logger().warn("plugin id %s package holds the unsafe entry %s", plugin, detail.c_str());
        return;
    case PluginPackageListing::Verdict::tooManyEntries:
        host_.logger().warn("plugin id %s package holds more than %d entries (plugin_package.max_entries)", plugin,
                            limits.maxEntries);
        return;
    case PluginPackageListing::Verdict::tooLarge:
        host_.logger().warn("plugin id %s package unpacks to more than %lld bytes (plugin_package.max_unpacked_bytes)",
                            plugin, static_cast<long long>(limits.maxUnpackedBytes));
        return;
    case PluginPackageListing::Verdict::accepted:
        return;
    }
}

bool PluginPackageInstaller::unpackInto(const std::string& subject, const QString& package, const QString& target,
                                        qint64 listedBytes)
{
    // The bound is the sum found by checkPackage, not the configured limit: a package listed at
    // 5000 bytes is held to 5000 even when the settings allow far more.
    const Outcome outcome = host_.unpacker_.unpack(package, target, listedBytes).outcome;
    if (outcome == Outcome::done) {
        return true;
    }
    if (outcome == Outcome::grewPastListing) {
        host_.logger().warn("plugin id %s package unpacked past its listed %lld bytes, stopped", subject.c_str(),
                            static_cast<long long>(listedBytes));
    } else {
        host_.logger().warn("plugin id %s uncompress failure", subject.c_str());
    }
    return false;
}

boost::shared_ptr<PluginInfo> PluginPackageInstaller::unpackedRecord(const std::string& subject, const QString& folder,
                                                                     const std::string& id)
{
    auto record = PluginFolderScan(host_.registry_, host_.logger()).readFolder(QFileInfo(folder));
    // The description inside the package must name the expected id, or one plug-in's package could
    // take the place of another.
    if (record && record->id == id) {
        return record;
    }
    host_.logger().warn("plugin id %s package holds no valid description of that id", subject.c_str());
    return nullptr;
}

bool PluginPackageInstaller::replaceInstalled(const boost::shared_ptr<PluginInfo>& record, const QString& target)
{
    const std::string& id = record->id;
    // The mutex is recursive, so takeOut can lock it again. Holding it from the lookup to the swap
    // keeps other holders of the lock from changing the registry in between.
    boost::lock_guard<boost::recursive_mutex> lock(host_.hostMutex_);
    const auto found = host_.registry_.find(id);
    const boost::shared_ptr<PluginInfo> old = found != host_.registry_.end() ? found->second : nullptr;
    // The installed copy stays unless the new version is newer; one without a version is replaced.
    if (old && old->version &&
        !isNewerVersion(record->version->version, old->version->version)) {
        host_.logger().warn("plugin id %s of %s duplicated", id.c_str(), stdText(target).c_str());
        return false;
    }
    // The loader is made before the old plug-in is taken out, so a library that yields none, or
    // reports another id, leaves the old one running.
    auto loader = host_.createLoader(*record);
    if (!loader || loader->getIdentifier() != id) {
        host_.logger().warn("plugin id %s of %s create plugin loader failure", id.c_str(), stdText(target).c_str());
        return false;
    }
    if (old) {
        takeOut(id, *old);
        // Only an installed copy goes; a folder the program ships stays for the scan to skip.
        const QString oldFolder = QString::fromStdString(old->localPath);
        if (isPathInside(oldFolder, plugins_)) {
            removeDirectoryRecursively(oldFolder);
        }
    }
    record->loader = loader;
    host_.registry_[id] = record;
    return true;
}

void PluginPackageInstaller::takeOut(const std::string& id, PluginInfo& installedRecord)
{
    // Stopping comes first: the plug-in and its dependants must be finalised while the loader is
    // still held.
    host_.stopPlugin(id);
    boost::lock_guard<boost::recursive_mutex> lock(host_.hostMutex_);
    const auto found = host_.registry_.find(id);
    if (found != host_.registry_.end()) {
        found->second->loader.reset();
    }
    // The caller's record may be another object than the registry's, so both references are
    // dropped. When they are the same object, this second reset changes nothing.
    installedRecord.loader.reset();
}

void PluginPackageInstaller::restoreOldFiles(const std::string& subject, const QString& folder, const QString& working,
                                             bool clearFolder)
{
    if (clearFolder) {
        removeDirectoryRecursively(folder);
    }
    // The result of the move is not needed, because rmdir succeeds only on an empty folder and so
    // reveals anything left behind.
    moveDirectoryContents(working, folder, true);
    // Whatever could not be moved back stays in the working folder rather than being lost.
    if (!QDir().rmdir(working)) {
        host_.logger().warn("plugin id %s: original files left in %s", subject.c_str(), stdText(working).c_str());
    }
}

} // namespace vemo::kairon::pilot_deck
