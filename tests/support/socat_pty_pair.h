// Two linked pseudo-terminals made by socat, standing in for a serial cable:
// bytes written to one end arrive at the other. Throws (the case fails, it is
// not skipped) when socat is missing or the ends do not appear in time. Test
// thread only.
#pragma once

#include "support/temp_folder.h"

#include <sys/types.h>

#include <string>

namespace pilotdeck::test {

class SocatPtyPair {
public:
    SocatPtyPair();
    ~SocatPtyPair();
    SocatPtyPair(const SocatPtyPair&) = delete;
    SocatPtyPair& operator=(const SocatPtyPair&) = delete;

    // Device paths of the two ends.
    const std::string& nearEnd() const { return near_; }
    const std::string& farEnd() const { return far_; }
    // Ends socat, so the device behind each end goes away.
    void cut();

private:
    TempFolder folder_;
    std::string near_;
    std::string far_;
    pid_t pid_ = -1;
};

// The far end opened raw for the test to read and write; closed with the object.
class PtyEnd {
public:
    explicit PtyEnd(const std::string& path);
    ~PtyEnd();
    PtyEnd(const PtyEnd&) = delete;
    PtyEnd& operator=(const PtyEnd&) = delete;

    void write(const std::string& bytes);
    // At least count bytes, or what came within the deadline.
    std::string read(size_t count, int deadlineMs = 5000);

private:
    int fd_ = -1;
};

} // namespace pilotdeck::test
