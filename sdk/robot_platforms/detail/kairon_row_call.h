// One call of a command row, as a client sees it: the row's two columns with
// the call's arguments applied on demand, and the caller's callback. It lives
// only while the client's send runs, on the calling thread; whatever must
// outlive that (the completion) is taken out of it.
#pragma once

#include "robot_platforms/detail/kairon_completion.h"

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {

class KaironRowCall {
public:
    // The command protocol: the word, null when it has none for this operation,
    // and the "args". Building may throw (an argument its encoder refuses).
    virtual const char* word() const = 0;
    virtual Json::Value commandArgs() const = 0;

    // The REST interface: the method, null when it answers without a request;
    // the path below the REST root; the JSON body value; for an upload route,
    // the binary body instead (false when the arguments cannot be written);
    // whether its bodies may be large.
    virtual const char* method() const = 0;
    virtual std::string path() const = 0;
    virtual Json::Value routeBody() const = 0;
    virtual bool isUpload() const = 0;
    virtual bool uploadBody(std::vector<uint8_t>& body) const = 0;
    virtual bool isLargeTransfer() const = 0;

    // Takes the caller's callback out of the call; once per call.
    virtual KaironCompletion completion() = 0;

protected:
    ~KaironRowCall() = default;
};

} // namespace vemo::robot_platforms::detail
