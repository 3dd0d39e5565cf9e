/*
 * Holds process-wide network settings under one mutex: mappings from host and port to another
 * address, and PEM certificates to trust. Each mapping is one string, host:port:address:port, and
 * a host's mapping is found by its host:port: prefix, so mapHost replaces any earlier mapping for
 * that host and port and unmapHost removes it. settings() returns the whole set as one value read
 * under the lock.
 */
#include "foundation/NetworkEnvironment.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>

namespace foundation {

namespace {

// The trailing colon keeps the prefix "h:8:" for port 8 from matching a mapping for port 80.
std::string mappingPrefix(const std::string& host, int port) {
    return host + ":" + std::to_string(port) + ":";
}

bool holdsCertificate(const std::string& pem) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(
        bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr, &X509_free);
    return certificate != nullptr;
}

}  // namespace

NetworkEnvironment& NetworkEnvironment::shared() {
    static NetworkEnvironment environment;
    return environment;
}

void NetworkEnvironment::mapHost(const std::string& host, int port, const std::string& address,
                                 int addressPort) {
    std::lock_guard lock(mutex_);
    const std::string prefix = mappingPrefix(host, port);
    std::erase_if(settings_.connectTo,
                  [&](const std::string& mapping) { return mapping.starts_with(prefix); });
    // A numeric IPv6 address goes in brackets so that its colons are not read as separators.
    const bool ipv6 = address.find(':') != std::string::npos;
    // The address ::1 with port 8443 for host h and port 443 becomes "h:443:[::1]:8443".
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
    // The parse runs before the lock is taken, and a certificate added twice is stored twice.
    if (!holdsCertificate(pem)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    settings_.trustedCertificates.push_back(pem);
    return true;
}

void NetworkEnvironment::removeTrustedCertificate(const std::string& pem) {
    std::lock_guard lock(mutex_);
    auto& certificates = settings_.trustedCertificates;
    // Only the first equal entry is erased, so a certificate added twice stays once.
    if (auto it = std::find(certificates.begin(), certificates.end(), pem);
        it != certificates.end()) {
        certificates.erase(it);
    }
}

void NetworkEnvironment::reset() {
    std::lock_guard lock(mutex_);
    // Clears both the mappings and the trusted certificates.
    settings_ = {};
}

NetworkEnvironment::Settings NetworkEnvironment::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

}  // namespace foundation
