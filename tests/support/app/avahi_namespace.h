// An avahi-daemon of a test's own: inside a network namespace made for the
// test (a veth pair with both ends inside, 10.238.0.1 and .2), on its own
// D-Bus system bus whose socket lies in the temporary folder, allowed only on
// the namespace's interface. It never runs on the machine's own interfaces.
// Needs root, ip, dbus-daemon, avahi-daemon and avahi-publish; start says why
// not when any is missing. Everything ends with the object. Test thread.
#pragma once

#include "support/temp_folder.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class AvahiNamespace {
public:
    static constexpr const char* hostName = "pd-robot-a";
    static constexpr const char* address = "10.238.0.1";

    AvahiNamespace();
    ~AvahiNamespace();
    AvahiNamespace(const AvahiNamespace&) = delete;
    AvahiNamespace& operator=(const AvahiNamespace&) = delete;

    // Empty when the daemon is up within the deadline; else why it is not.
    QString start(std::chrono::milliseconds deadline = std::chrono::seconds(10));
    // For DBUS_SYSTEM_BUS_ADDRESS.
    QByteArray busAddress() const;
    // Announces a service until the object ends; false when the publisher did not start.
    bool publish(const QString& name, const QString& type, int port);

private:
    static QString busPath();
    // Runs a command to its end, for up to two seconds; its failure as text, or empty.
    QString run(const QString& program, const QStringList& arguments);
    QProcess* spawn(const QString& program, const QStringList& arguments, const QString& logFile);
    bool waitForLog(const QString& logFile, const QByteArray& text, std::chrono::milliseconds deadline);

    pilotdeck::test::TempFolder folder_;
    const QString name_;
    bool made_ = false;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

} // namespace vemo::kairon::pilot_deck::test
