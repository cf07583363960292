#include "support/test_certificate.h"

#include <cstdlib>
#include <stdexcept>

namespace pilotdeck::test {

TestCertificate::TestCertificate()
{
    // An EC key is made in milliseconds; the address must be in the subject alternative names.
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                                " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
                                " -keyout '" + keyFile() + "' -out '" + certificateFile() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("openssl could not make a test certificate");
}

} // namespace pilotdeck::test
