/*
 * Prepares the database file and registers the core services on the given context, then starts
 * them together. The file comes first because its mode is fixed when it is created, before the
 * connection pool receives the path.
 */
#include "main/core_services.h"

#include "data/sqlite/sqlite_connection_pool.h"
#include "services/config_manager_service.h"
#include "services/log_record_manager_service.h"
#include "services/robot_info_manager_service.h"
#include "workspace/map_editor_view_service.h"

#include <QDir>
#include <QFile>

#include <boost/make_shared.hpp>

#include <fcntl.h>
#include <unistd.h>

namespace vemo::kairon::pilot_deck {

void startCoreServices(context::IContext& context, const QString& dataFolder,
                       const data::sqlite::SqliteCredentials& credentials)
{
    const QString database = QDir(dataFolder).absoluteFilePath("data.db");
    // Made here so that SQLite never creates it readable by others.
    const int fd = ::open(QFile::encodeName(database).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    // An existing file keeps its content and mode, as O_CREAT acts only on a missing one. A failed
    // open is not reported here; the pool is registered with the path all the same.
    if (fd >= 0) ::close(fd);
    context.addService(
        boost::make_shared<data::sqlite::SqliteConnectionPool>(QFile::encodeName(database).toStdString(), credentials));
    context.addService(ConfigManagerService::create());
    context.addService(LogRecordManagerService::create());
    context.addService(RobotInfoManagerService::create());
    context.addService(MapEditorViewService::create());
    context.startAllServices();
}

} // namespace vemo::kairon::pilot_deck
