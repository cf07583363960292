// Protects the saved login's tokens at rest: AES-256-GCM under a random key
// of this user, kept in a file only the user may read (0600), made on first
// use. A sealed text is "sealed:v1:" + base64(nonce, cipher text, tag); any
// other text is taken as a plain token of an older record. Any thread; each
// call reads the key file anew.
#pragma once

#include <boost/optional.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

class CloudTokenSealer {
public:
    explicit CloudTokenSealer(std::string keyFile);

    // None when the key file cannot be read or made, or the cipher fails.
    boost::optional<std::string> seal(const std::string& plain) const;
    // A plain text as it is; a sealed one opened, or none when the key does not open it.
    boost::optional<std::string> open(const std::string& text) const;

    static bool isSealed(const std::string& text);

private:
    // The 32 key bytes, made and written first when there is no key file.
    boost::optional<std::string> key(bool make) const;

    std::string keyFile_;
};

} // namespace vemo::kairon::pilot_deck
