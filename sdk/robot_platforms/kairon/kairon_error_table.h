// The robot error values, one row each: the word a reply names it by, the text
// of the "kairon" category and the SDK exception that reports it. The category's
// texts and the exceptions' texts differ on purpose; both stay as they are.
// Constant data; read from any thread.
#pragma once

#include <string>

namespace vemo::robot_platforms::kairon {

enum class KaironErrorValue : int {
    connectionTimeOut = 1,
    alreadyConnected = 2,
    connectionLost = 3,
    unauthorizedRequest = 4,
    requestTimeOut = 5,
    pathFindFail = 6,
    unsupportedCommand = 7,
    connectionFail = 8,
    parseInvalid = 9,
    invalidArguments = 10,
    outOfResource = 11,
    operationFail = 12,
    httpBadRequest = 400,
    httpUnauthorized = 401,
    httpForbidden = 403,
    httpNotFound = 404,
    httpInternalServerError = 500,
    httpGatewayTimeout = 504,
};

struct KaironErrorRow {
    KaironErrorValue value;
    const char* wireWord;      // a reply's "codestr"; nullptr where no reply names it
    const char* categoryText;  // nullptr: the category says "Unknown"
    void (*raise)(const std::string& text);
    const char* exceptionText;
};

// nullptr where the value has no row.
const KaironErrorRow* findKaironError(int value);
// nullptr where no row carries the word.
const KaironErrorRow* findKaironErrorWord(const std::string& word);

} // namespace vemo::robot_platforms::kairon
