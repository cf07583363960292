// Base of the data services that each keep one table of data.db: the declared
// dependency on the connection pool, the provided interface I, and the start
// and stop hooks that hold the pool's connection in between. The service T
// fills in I over table():
//   class ConfigManagerService : public TableService<ConfigManagerService, IConfigManager> { ... };
#pragma once

#include "context/base_service.h"
#include "context/service_dependency.h"
#include "data/i_data_connection_pool.h"
#include "services/detail/sqlite_table.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>

namespace vemo::kairon::pilot_deck::detail {

template <class T, class I>
class TableService : public context::BaseService<T>, public I {
public:
    static boost::shared_ptr<T> create() { return boost::make_shared<T>(); }

protected:
    // poolName: how the dependency is shown ("Data Connection Pool").
    TableService(std::string poolName, std::string table, std::string columns)
        : pool_(std::move(poolName), false), table_(std::move(table), std::move(columns))
    {
        this->addDepend(&pool_);
        this->addProvide(typeid(I));
    }

    bool onStart() override { return table_.open(pool_.get()); }
    bool onStop() override { return table_.close(pool_.get()); }

    const SqliteTable& table() const { return table_; }

private:
    context::ServiceDependency<data::IDataConnectionPool> pool_;
    SqliteTable table_;
};

} // namespace vemo::kairon::pilot_deck::detail
