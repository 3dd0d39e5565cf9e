/*
 * Holds network settings for the whole process, reached through shared(): host mappings kept as
 * "host:port:address:port" strings, and trusted PEM certificates. Each shown method that reads or
 * changes settings_ holds mutex_ while it does so. applyLaunchEnvironment reads both kinds of
 * setting from environment variables and checks them all, throwing invalid_argument for any bad
 * entry, before it applies them through the same mapHost and addTrustedCertificate used at run
 * time. settings() returns a copy taken under the lock.
 */
#include "foundation/net/NetworkEnvironment.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "foundation/text/Data.h"

namespace foundation {

namespace {

std::string mappingPrefix(const std::string& host, int port) {
    // The trailing colon keeps the prefix exact: "a:80:" does not match a mapping for "a:8080" or
    // for host "ab".
    return host + ":" + std::to_string(port) + ":";
}

bool holdsCertificate(const std::string& pem) {
    // True when a PEM certificate can be read from the text; a failed buffer or a failed parse
    // gives false.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(
        bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr, &X509_free);
    return certificate != nullptr;
}

struct Mapping {
    std::string host;
    int port;
    std::string address;
    int addressPort;
};

std::invalid_argument launchError(const char* variable, const std::string& problem) {
    return std::invalid_argument(std::string(variable) + ": " + problem);
}

std::optional<int> portNumber(std::string_view text) {
    int port = 0;
    // from_chars must use up the whole text and the value must be 1 to 65535, so "80" passes while
    // "080x", "0", "" and "+80" are refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

// "host:port:address:port"; the address may be an IPv6 address in brackets.
std::optional<Mapping> parseMapping(std::string_view text) {
    // For "h:443:[::1]:8443" the first colon ends the host, the second ends the port and the last
    // one comes before the address port, which leaves "[::1]" in between; its brackets are then
    // stripped to give "::1".
    const std::size_t hostEnd = text.find(':');
    const std::size_t portEnd = text.find(':', hostEnd + 1);
    const std::size_t addressEnd = text.rfind(':');
    // This refuses an empty host, a missing second colon, and an empty address (the last colon
    // directly after the port).
    if (hostEnd == 0 || hostEnd == std::string_view::npos || portEnd == std::string_view::npos ||
        addressEnd <= portEnd + 1) {
        return std::nullopt;
    }
    std::string_view address = text.substr(portEnd + 1, addressEnd - portEnd - 1);
    if (address.size() > 2 && address.front() == '[' && address.back() == ']') {
        address = address.substr(1, address.size() - 2);
    } else if (address.find_first_of("[]:") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto port = portNumber(text.substr(hostEnd + 1, portEnd - hostEnd - 1));
    const auto addressPort = portNumber(text.substr(addressEnd + 1));
    if (!port || !addressPort) {
        return std::nullopt;
    }
    return Mapping{std::string(text.substr(0, hostEnd)), *port, std::string(address), *addressPort};
}

std::vector<Mapping> launchMappings() {
    const char* value = std::getenv(NetworkEnvironment::connectToVariable);
    std::vector<Mapping> mappings;
    if (!value) {
        return mappings;
    }
    std::istringstream list(value);
    std::string item;
    // Entries are split on commas; an empty entry, such as one between two commas, fails parsing
    // and aborts the launch. An empty variable gives no mappings.
    while (std::getline(list, item, ',')) {
        auto mapping = parseMapping(item);
        if (!mapping) {
            throw launchError(NetworkEnvironment::connectToVariable,
                              "\"" + item + "\" is not host:port:address:port");
        }
        mappings.push_back(std::move(*mapping));
    }
    return mappings;
}

std::optional<std::string> launchCertificates() {
    const char* path = std::getenv(NetworkEnvironment::trustedCertificatesVariable);
    if (!path) {
        return std::nullopt;
    }
    const std::optional<Data> pem = Data::contentsOfFile(path);
    if (!pem) {
        throw launchError(NetworkEnvironment::trustedCertificatesVariable,
                          std::string("cannot read ") + path);
    }
    if (!holdsCertificate(pem->bytes())) {
        throw launchError(NetworkEnvironment::trustedCertificatesVariable,
                          std::string("no PEM certificate in ") + path);
    }
    // The whole file text is returned, not just the certificate found in it, and it is stored
    // later as one trusted entry.
    return pem->bytes();
}

}  // namespace

NetworkEnvironment& NetworkEnvironment::shared() {
    static NetworkEnvironment environment;
    return environment;
}

void NetworkEnvironment::applyLaunchEnvironment() {
    // Everything is read and checked before anything changes.
    const std::vector<Mapping> mappings = launchMappings();
    const std::optional<std::string> certificates = launchCertificates();
    for (const Mapping& mapping : mappings) {
        mapHost(mapping.host, mapping.port, mapping.address, mapping.addressPort);
    }
    if (certificates) {
        // The result is not checked because launchCertificates has already confirmed that the text
        // holds a certificate.
        addTrustedCertificate(*certificates);
    }
}

void NetworkEnvironment::mapHost(const std::string& host, int port, const std::string& address,
                                 int addressPort) {
    std::lock_guard lock(mutex_);
    const std::string prefix = mappingPrefix(host, port);
    // Any earlier mapping for the same host and port is dropped first, so mapping them again
    // replaces the old entry.
    std::erase_if(settings_.connectTo,
                  [&](const std::string& mapping) { return mapping.starts_with(prefix); });
    // A numeric IPv6 address goes in brackets so that its colons are not read as separators.
    const bool ipv6 = address.find(':') != std::string::npos;
    // The IPv6 address ::1 at port 8443 for h:443 is stored as "h:443:[::1]:8443", the same form
    // parseMapping reads.
    settings_.connectTo.push_back(prefix + (ipv6 ? "[" + address + "]" : address) + ":" +
                                  std::to_string(addressPort));
}

void NetworkEnvironment::unmapHost(const std::string& host, int port) {
    std::lock_guard lock(mutex_);
    const std::string prefix = mappingPrefix(host, port);
    std::erase_if(settings_.connectTo,
                  [&](const std::string& mapping) { return mapping.starts_with(prefix); });
}

bool NetworkEnvironment::addTrustedCertificate(const std::string& pem) {
    // The certificate is parsed before the lock is taken; text without a certificate returns false
    // and changes nothing.
    if (!holdsCertificate(pem)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // Entries are not checked for duplicates, so adding the same PEM twice stores it twice.
    settings_.trustedCertificates.push_back(pem);
    return true;
}

void NetworkEnvironment::removeTrustedCertificate(const std::string& pem) {
    std::lock_guard lock(mutex_);
    auto& certificates = settings_.trustedCertificates;
    if (auto it = std::find(certificates.begin(), certificates.end(), pem);
        it != certificates.end()) {
        // Only the first exact match is erased, so a PEM added twice needs two removals.
        certificates.erase(it);
    }
}

void NetworkEnvironment::reset() {
    std::lock_guard lock(mutex_);
    // Both lists are emptied, and the environment variables are not read again.
    settings_ = {};
}

NetworkEnvironment::Settings NetworkEnvironment::settings() const {
    std::lock_guard lock(mutex_);
    // The copy lets callers use the settings after the lock is released.
    return settings_;
}

}  // namespace foundation
