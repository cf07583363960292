// User name and password for opening the local database and managing its
// users. Comes from settings; never logged.
#pragma once

#include <boost/optional.hpp>
#include <string>

namespace vemo::data::sqlite {

struct SqliteCredentials {
    boost::optional<std::string> user;
    boost::optional<std::string> password;

    // An absent value reads as the empty string.
    std::string userOrEmpty() const { return user.value_or(std::string()); }
    std::string passwordOrEmpty() const { return password.value_or(std::string()); }
};

} // namespace vemo::data::sqlite
