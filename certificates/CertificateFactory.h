#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace certificates {

// Keys and X.509 certificates made at run time: a certificate authority's self-signed
// certificate, and the server certificates it issues for a host name. Both the local backend
// (whose authority the app trusts) and the tests (an authority per test) make theirs here.
class CertificateFactory {
  public:
    using CertificatePointer = std::unique_ptr<X509, decltype(&X509_free)>;
    using KeyPointer = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

    // A new P-256 key.
    static KeyPointer newKey();
    // The authority's certificate for its key, named `name`, valid from an hour ago for
    // `lifetime` seconds, for signing certificates only.
    static CertificatePointer authority(EVP_PKEY* key, const std::string& name, long lifetime);
    // A certificate for the key and the host name (its common name and subject alternative
    // name DNS:hostName), signed by the authority, valid from an hour ago for `lifetime`
    // seconds, for server authentication.
    static CertificatePointer server(EVP_PKEY* key, const std::string& hostName, X509* authority,
                                     EVP_PKEY* authorityKey, long lifetime);

    CertificateFactory() = delete;
};

}  // namespace certificates
