/*
 * Keeps remembered robots in one database table through short SQL statements. Values are bound to
 * placeholders; only the table's name is joined into the text. Writes are judged by the row count
 * from detail::changedRows, and the two adding methods look for an existing row before they
 * insert.
 */
#include "services/robot_info_manager_service.h"

#include "data/i_data_reader.h"

#include <QDateTime>

#include <cstdint>

namespace vemo::kairon::pilot_deck {

RobotInfoManagerService::RobotInfoManagerService()
    : TableService("Database Manager", "pd_robot_info",
                   "(id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(255) NOT NULL, connect_type INT NOT NULL, "
                   "avatar VARCHAR(255) NOT NULL DEFAULT '', ip VARCHAR(20) NOT NULL DEFAULT '', "
                   "port INT NOT NULL DEFAULT '0', time BIGINT NOT NULL)")
{
}

bool RobotInfoManagerService::renameRobot(const QString& oldName, const QString& newName)
{
    // Only robots added by address are renamed. A count of 0, when no row has the old name, still
    // returns true.
    const auto statement = table().statement("UPDATE " + table().name() + " SET name=? WHERE name=? AND connect_type=?",
                                            newName, oldName, connectTypeAddress);
    return detail::changedRows(statement) >= 0;
}

boost::optional<QString> RobotInfoManagerService::getAvatar(const QString& name, int connectType)
{
    const auto statement =
        table().statement("SELECT avatar FROM " + table().name() + " WHERE name=? AND connect_type=?", name, connectType);
    const auto avatar = detail::firstText(statement);
    if (!avatar) return boost::none;
    return QString::fromStdString(*avatar);
}

bool RobotInfoManagerService::updateRobot(const QString& name, int connectType, const QString& avatar,
                                          const QString& ip, int port)
{
    // Without this check a missing connection would look like an unknown robot and lead to an
    // insert.
    if (!table().hasConnection()) return false;
    // A probe that fails counts as no row: the robot is added.
    const bool known = detail::hasRow(
        table().statement("SELECT id FROM " + table().name() + " WHERE name=? AND connect_type=?", name, connectType));
    if (!known) return insert(name, connectType, avatar, ip, port);
    // Name and connect type pick the row and stay as they are; the time column also keeps its
    // value from the insert.
    const auto statement = table().statement(
        "UPDATE " + table().name() + " SET avatar=?,ip=?,port=? WHERE name=? AND connect_type=?", avatar, ip, port,
        name, connectType);
    return detail::changedRows(statement) >= 0;
}

void RobotInfoManagerService::addRobotAddress(const QString& ip, int port)
{
    // The look-up ignores the connect type, so a discovered robot with the same address and port
    // also prevents the insert.
    const bool known =
        detail::hasRow(table().statement("SELECT id FROM " + table().name() + " WHERE ip=? AND port=?", ip, port));
    // The address serves as the name too, so listRobots returns it as host until the robot is
    // renamed.
    if (!known) insert(ip, connectTypeAddress, QString(), ip, port);
}

void RobotInfoManagerService::removeRobot(const QString& ip, int port)
{
    // A discovered robot with the same address stays. The row count is dropped, so callers do not
    // learn whether anything was deleted.
    detail::changedRows(table().statement("DELETE FROM " + table().name() + " WHERE connect_type=? AND ip=? AND port=?",
                                         connectTypeAddress, ip, port));
}

void RobotInfoManagerService::listRobots(std::vector<NrvnRobotTcpConnectSession>& out)
{
    const auto query =
        table().statement("SELECT name, ip, port FROM " + table().name() + " WHERE connect_type=?", connectTypeAddress);
    // A null statement or reader skips the loop. Rows are appended, so entries already in out
    // remain.
    const auto reader = query ? query->executeReader() : nullptr;
    for (; reader && reader->hasRow(); reader->next()) {
        NrvnRobotTcpConnectSession session;
        // The column numbers follow the order of the SELECT, and the name goes into host.
        reader->getString(0, session.host);
        reader->getString(1, session.ip);
        reader->getInt(2, session.port);
        out.push_back(std::move(session));
    }
}

bool RobotInfoManagerService::insert(const QString& name, int connectType, const QString& avatar, const QString& ip,
                                     int port)
{
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    const auto statement = table().statement("INSERT INTO " + table().name() +
                                                 " (name, connect_type, avatar, ip, port, time) VALUES (?, ?, ?, ?, ?, ?)",
                                             name, connectType, avatar, ip, port, now);
    // Stricter than the updates: exactly one row must have been added.
    return detail::changedRows(statement) == 1;
}

} // namespace vemo::kairon::pilot_deck
