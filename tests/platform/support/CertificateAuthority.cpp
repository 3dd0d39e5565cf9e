/*
 * Creates one authority key and self-signed certificate at construction and signs a fresh key and
 * server certificate per host name with them. pem writes the authority certificate through an
 * in-memory OpenSSL BIO. Everything issued shares the same one-day lifetime.
 */
#include "platform/support/CertificateAuthority.h"

#include <openssl/pem.h>

#include <memory>

namespace testsupport {

namespace {

using certificates::CertificateFactory;

// Long enough for any test run, short enough to be plainly a test's.
constexpr long lifetime = 24 * 3600;

}  // namespace

// key_ is declared before certificate_, so it is made first; the certificate signs with it.
CertificateAuthority::CertificateAuthority(const std::string& name)
    : key_(CertificateFactory::newKey()),
      certificate_(CertificateFactory::authority(key_.get(), name, lifetime)) {}

std::string CertificateAuthority::pem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(bio.get(), certificate_.get());
    char* bytes = nullptr;
    // BIO_get_mem_data points bytes into the BIO's own buffer without a terminator, so the length
    // is used and the string is copied before the BIO is freed.
    const long length = BIO_get_mem_data(bio.get(), &bytes);
    return std::string(bytes, static_cast<std::size_t>(length));
}

CertificateAuthority::Issued CertificateAuthority::issue(const std::string& hostName) const {
    // Every call makes a new key, so two certificates for the same host never share one.
    KeyPointer key = CertificateFactory::newKey();
    CertificatePointer certificate =
        CertificateFactory::server(key.get(), hostName, certificate_.get(), key_.get(), lifetime);
    return {std::move(certificate), std::move(key)};
}

}  // namespace testsupport
