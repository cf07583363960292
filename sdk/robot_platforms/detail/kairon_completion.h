// The caller's completion callback of one operation with its result type
// hidden, so a client can complete any row: with an error and the default
// result, or by decoding a reply. Copies share one callback; each call of a
// copy calls it. Made by the row's call on the calling thread; used on the
// client's completion thread.
#pragma once

#include <boost/system/error_code.hpp>
#include <json/value.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::detail {

class KaironCompletion {
public:
    class Target {
    public:
        virtual ~Target() = default;
        virtual void fail(const boost::system::error_code& error) const = 0;
        virtual void reply(const boost::system::error_code& error, const Json::Value& result) const = 0;
        virtual void restReply(const boost::system::error_code& error, const std::vector<uint8_t>& body) const = 0;
    };

    explicit KaironCompletion(std::shared_ptr<const Target> target) : target_(std::move(target)) {}

    // The error and the default result.
    void fail(const boost::system::error_code& error) const { target_->fail(error); }
    // A command reply's "result" read as the row's result type; value 9 of the
    // kairon category and the default result when it does not read.
    void reply(const boost::system::error_code& error, const Json::Value& result) const
    {
        target_->reply(error, result);
    }
    // The body of a REST reply with a 2xx status read as the row's result type
    // (not read at all without one); value 9 and the default when it does not read.
    void restReply(const boost::system::error_code& error, const std::vector<uint8_t>& body) const
    {
        target_->restReply(error, body);
    }

private:
    std::shared_ptr<const Target> target_;
};

} // namespace vemo::robot_platforms::detail
