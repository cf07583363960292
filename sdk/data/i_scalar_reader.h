// Outcome of an executed statement that returns no rows.
#pragma once

#include <boost/core/noncopyable.hpp>
#include <boost/enable_shared_from_this.hpp>

namespace vemo::data {

class IScalarReader : public boost::enable_shared_from_this<IScalarReader>, private boost::noncopyable {
public:
    virtual ~IScalarReader() = default;

    // Rows changed by the latest data-changing statement on the connection;
    // -1 when the connection is closed.
    virtual int affectedRows() const = 0;
};

} // namespace vemo::data
