/*
 * Runs the openssl command through the shell to make short-lived keys and certificates in the
 * object's own temporary folder. One constructor makes a single self-signed certificate; the other
 * makes a CA, then a leaf key and request, then the leaf signed by that CA, with the last step
 * reading the files the earlier ones wrote. A failing command throws out of the constructor.
 * publicKeyPin() reads the finished certificate back and hashes its public key.
 */
#include "support/test_certificate.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace pilotdeck::test {
namespace {

// An EC key is made in milliseconds.
constexpr const char* newKey = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";

void run(const std::string& command)
{
    if (std::system((command + " 2>/dev/null").c_str()) != 0)
        throw std::runtime_error("openssl could not make a test certificate");
}

} // namespace

TestCertificate::TestCertificate()
{
    // The address must be in the subject alternative names.
    run(std::string("openssl req -x509 ") + newKey + " -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
        " -keyout '" + keyFile() + "' -out '" + certificateFile() + "'");
}

// signed_ is set before the body runs because caFile() depends on it: were it false, the CA and
// the leaf would both be written to certificate.pem.
TestCertificate::TestCertificate(const std::vector<std::string>& alternativeNames) : signed_(true)
{
    if (alternativeNames.empty())
        throw std::invalid_argument("a leaf certificate needs a name");
    std::string names;
    for (const std::string& name : alternativeNames)
        names += (names.empty() ? "" : ",") + name;
    // "DNS:bucket.test" gives "bucket.test"; without a colon find returns npos, npos + 1 wraps to
    // 0 and the whole name is kept.
    const std::string subject = alternativeNames.front().substr(alternativeNames.front().find(':') + 1);
    const std::string caKey = folder_.file("ca_key.pem");
    const std::string request = folder_.file("leaf.csr");
    const std::string extensions = folder_.file("leaf.ext");
    // The temporary stream closes at the end of this statement, so openssl finds the file
    // complete.
    std::ofstream(extensions) << "subjectAltName=" << names << "\n";
    run(std::string("openssl req -x509 ") + newKey + " -days 2 -subj /CN=Pilotdeck-Test-CA -keyout '" + caKey +
        "' -out '" + caFile() + "'");
    run(std::string("openssl req ") + newKey + " -subj '/CN=" + subject + "' -keyout '" + keyFile() + "' -out '" +
        request + "'");
    // The request carries no alternative names; the extension file adds them at signing.
    run("openssl x509 -req -in '" + request + "' -CA '" + caFile() + "' -CAkey '" + caKey +
        "' -set_serial 1 -days 2 -extfile '" + extensions + "' -out '" + certificateFile() + "'");
}

std::string TestCertificate::publicKeyPin() const
{
    const std::string command = "openssl x509 -in '" + certificateFile() +
                                "' -pubkey -noout | openssl pkey -pubin -outform der"
                                " | openssl dgst -sha256 -binary | base64";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("openssl could not read the test certificate's key");
    std::string digest;
    char buffer[128];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        digest += buffer;
    if (pclose(pipe) != 0 || digest.empty())
        throw std::runtime_error("openssl could not read the test certificate's key");
    // base64 ends its output with a newline, which must not enter the pin.
    while (!digest.empty() && (digest.back() == '\n' || digest.back() == '\r'))
        digest.pop_back();
    return "sha256//" + digest;
}

} // namespace pilotdeck::test
