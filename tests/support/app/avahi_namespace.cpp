/*
 * Builds a private network with its own D-Bus bus and avahi-daemon, then announces services on it.
 * Bringing it up is a strict chain: namespace, interfaces, configuration, bus, daemon, and the
 * first step that fails ends it with a text. Long-running programs go through one spawn helper,
 * which records them in a shared list, and their log files tell when they are ready. The
 * destructor walks that list backwards before it removes the namespace. Publishing needs a
 * successful start first, as it talks to the daemon over the bus.
 */
#include "support/app/avahi_namespace.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

#include <atomic>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Numbers the objects of this process; together with the process id it keeps namespace names
// apart, also between test programs running at once.
std::atomic<int> namespaces{0};

const char* const busConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
)";

// The interface here has to match the link name that start gives to the addressed end of the veth
// pair.
const char* const daemonConfig = R"([server]
host-name=%1
use-ipv4=yes
use-ipv6=no
allow-interfaces=vA
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-workstation=no
publish-hinfo=no
)";

// Compares byte counts, not characters, because UTF-8 may need several bytes for one character.
bool write(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

AvahiNamespace::AvahiNamespace()
    : name_(QString("pd-avahi-%1-%2").arg(::getpid()).arg(namespaces.fetch_add(1)))
{
}

AvahiNamespace::~AvahiNamespace()
{
    // Publishers and daemons first, in reverse order of starting.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
        QProcess& process = **it;
        if (process.state() == QProcess::NotRunning)
            continue;
        // Asks politely first and kills after two seconds, so one stubborn process can hold up the
        // destructor for about four.
        process.terminate();
        if (!process.waitForFinished(2000)) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
    processes_.clear();
    QFile::remove(busPath());
    if (made_)
        run("ip", {"netns", "delete", name_});
}

QString AvahiNamespace::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(1000);
        return program + " " + arguments.join(' ') + ": no end within 2 s";
    }
    // A crash and a non-zero exit code both count as failure, with the program's error output as
    // the reason.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + " " + arguments.join(' ') + ": " + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return {};
}

// Gives null when the program does not start within two seconds; it is then not recorded.
// Otherwise the list owns the process, and the pointer stays valid as the list grows, because only
// the unique_ptr moves.
QProcess* AvahiNamespace::spawn(const QString& program, const QStringList& arguments, const QString& logFile)
{
    auto process = std::make_unique<QProcess>();
    // Both output channels land in the log, so waitForLog finds a line whichever one the program
    // writes to.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardOutputFile(logFile);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SYSTEM_BUS_ADDRESS", QString::fromUtf8(busAddress()));
    process->setProcessEnvironment(environment);
    process->start(program, arguments);
    if (!process->waitForStarted(2000))
        return nullptr;
    processes_.push_back(std::move(process));
    return processes_.back().get();
}

bool AvahiNamespace::waitForLog(const QString& logFile, const QByteArray& text, std::chrono::milliseconds deadline)
{
    // Reads the whole file afresh on each try, and a file that does not exist yet just counts as
    // not ready. Qt events keep running during the wait.
    return QTest::qWaitFor(
        [&] {
            QFile file(logFile);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
        },
        static_cast<int>(deadline.count()));
}

QString AvahiNamespace::busPath()
{
    // One path per process: libdbus reads the bus address once, so every
    // namespace of a process has to put its bus there.
    return QDir::tempPath() + QString("/pd-avahi-bus-%1").arg(::getpid());
}

QByteArray AvahiNamespace::busAddress() const
{
    return QByteArray("unix:path=") + busPath().toUtf8();
}

QString AvahiNamespace::start(std::chrono::milliseconds deadline)
{
    if (::geteuid() != 0)
        return "network namespaces need root";
    // Looks in the sbin folders too, since they are often not in the PATH.
    for (const char* tool : {"ip", "dbus-daemon", "avahi-daemon", "avahi-publish"})
        if (QStandardPaths::findExecutable(tool).isEmpty() &&
            QStandardPaths::findExecutable(tool, {"/usr/sbin", "/sbin"}).isEmpty())
            return QString("%1 is not installed").arg(tool);

    if (QString failed = run("ip", {"netns", "add", name_}); !failed.isEmpty())
        return "cannot make a network namespace: " + failed;
    // Set only once the namespace exists, so the destructor never deletes one this object did not
    // make, and set before the steps below, so a failure in them still gets cleaned up.
    made_ = true;
    // The link comes first because the addresses need it. Both ends must be up, as a veth end has
    // no carrier while its peer is down.
    const QStringList steps[] = {
        {"-n", name_, "link", "add", "vA", "type", "veth", "peer", "name", "vB"},
        {"-n", name_, "addr", "add", QString(address) + "/24", "dev", "vA"},
        {"-n", name_, "addr", "add", "10.238.0.2/24", "dev", "vB"},
        {"-n", name_, "link", "set", "lo", "up"},
        {"-n", name_, "link", "set", "vA", "up"},
        {"-n", name_, "link", "set", "vB", "up"},
    };
    for (const QStringList& step : steps)
        if (QString failed = run("ip", step); !failed.isEmpty())
            return "cannot set up the namespace: " + failed;

    const QString dir = QString::fromStdString(folder_.path());
    QFile::remove(busPath());
    if (!write(dir + "/bus.conf", QString(busConfig).arg(busPath())) ||
        !write(dir + "/avahi.conf", QString(daemonConfig).arg(hostName)))
        return "cannot write the configuration";

    // The bus prints its address once it listens, and the daemon may only start after that because
    // it registers there. Each of the two waits gets the full deadline. Both ip netns exec and the
    // shell's exec replace themselves with the program, so terminate reaches the daemon itself.
    if (!spawn("ip", {"netns", "exec", name_, "dbus-daemon", "--config-file=" + dir + "/bus.conf", "--nofork",
                      "--nopidfile", "--print-address"},
               dir + "/dbus.log") ||
        !waitForLog(dir + "/dbus.log", "unix:path=", deadline))
        return "the namespace's bus did not start";
    // Its own /run in the namespace's mount table: the daemon's pid file and
    // socket stay away from the machine's.
    if (!spawn("ip",
               {"netns", "exec", name_, "sh", "-c",
                "mount -t tmpfs tmpfs /run && exec avahi-daemon -f \"$0\" --no-drop-root --no-chroot --no-rlimits "
                "--no-proc-title",
                dir + "/avahi.conf"},
               dir + "/avahi.log") ||
        !waitForLog(dir + "/avahi.log", "Server startup complete", deadline))
        return "avahi-daemon did not start in the namespace";
    return {};
}

// Runs outside the namespace: the bus socket is a path in the file system, which a network
// namespace does not separate. The result is also false when the name is not established within
// ten seconds.
bool AvahiNamespace::publish(const QString& name, const QString& type, int port)
{
    // The list's size makes the log name unique: after start it holds bus and daemon, so the first
    // publisher writes publish-2.log.
    const QString log = QString::fromStdString(folder_.file("publish-" + std::to_string(processes_.size()) + ".log"));
    return spawn("avahi-publish", {"-s", name, type, QString::number(port)}, log) &&
           waitForLog(log, "Established under name", std::chrono::seconds(10));
}

} // namespace vemo::kairon::pilot_deck::test
