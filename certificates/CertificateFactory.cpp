/*
 * Builds P-256 keys and version 3 X.509 certificates with OpenSSL. Both public calls go through
 * one helper, which sets a random serial, validity, subject and issuer names, adds extensions
 * through a context linking the certificate to its issuer, then signs with the issuer's key. A
 * null issuer makes the certificate self-signed and marks it as an authority. A failure to add an
 * extension or to sign throws std::runtime_error.
 */
#include "certificates/CertificateFactory.h"

#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <stdexcept>

namespace certificates {

namespace {

void addExtension(X509* certificate, X509V3_CTX& context, int nid, const std::string& value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    // X509_add_ext stores its own copy, so the extension is freed whether it was added or not;
    // freeing a null one does nothing.
    if (extension == nullptr || X509_add_ext(certificate, extension, -1) != 1) {
        X509_EXTENSION_free(extension);
        throw std::runtime_error("cannot add the certificate extension " + value);
    }
    X509_EXTENSION_free(extension);
}

// A certificate for the subject key: the authority's own (self-signed) when `issuer` is
// null, else a server certificate for the host name `commonName`.
CertificateFactory::CertificatePointer makeCertificate(EVP_PKEY* subjectKey,
                                                       const std::string& commonName, X509* issuer,
                                                       EVP_PKEY* issuerKey, long lifetime) {
    CertificateFactory::CertificatePointer certificate(X509_new(), &X509_free);
    X509* x = certificate.get();
    std::uint64_t serial = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
    X509_set_version(x, X509_VERSION_3);
    // The shift keeps the serial within 63 bits.
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(x), serial >> 1);
    // Starting an hour back lets a peer whose clock runs up to an hour behind still find the
    // certificate valid.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), lifetime);
    X509_set_pubkey(x, subjectKey);
    X509_NAME* subject = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    // A self-signed certificate names itself as issuer.
    X509_set_issuer_name(x, issuer != nullptr ? X509_get_subject_name(issuer) : subject);

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // For a self-signed certificate the context's issuer is the certificate itself.
    X509V3_set_ctx(&context, issuer != nullptr ? issuer : x, x, nullptr, nullptr, 0);
    const bool isAuthority = issuer == nullptr;
    addExtension(x, context, NID_basic_constraints, isAuthority ? "critical,CA:TRUE" : "CA:FALSE");
    addExtension(x, context, NID_key_usage,
                 isAuthority ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
    // Added before the authority key identifier, which reads key identifiers through the context's
    // issuer.
    addExtension(x, context, NID_subject_key_identifier, "hash");
    addExtension(x, context, NID_authority_key_identifier, "keyid:always");
    if (!isAuthority) {
        addExtension(x, context, NID_ext_key_usage, "serverAuth");
        // Clients check the host name against this DNS entry.
        addExtension(x, context, NID_subject_alt_name, "DNS:" + commonName);
    }
    // X509_sign returns the signature's length, so zero means failure.
    if (X509_sign(x, issuerKey, EVP_sha256()) == 0) {
        throw std::runtime_error("cannot sign a certificate");
    }
    return certificate;
}

}  // namespace

CertificateFactory::KeyPointer CertificateFactory::newKey() {
    // EVP_EC_gen returns null on failure.
    KeyPointer key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!key) {
        throw std::runtime_error("cannot make a key");
    }
    return key;
}

CertificateFactory::CertificatePointer CertificateFactory::authority(EVP_PKEY* key,
                                                                     const std::string& name,
                                                                     long lifetime) {
    // The same key is subject and signer, with no issuer certificate, so the result is self-signed
    // and marked CA:TRUE.
    return makeCertificate(key, name, nullptr, key, lifetime);
}

CertificateFactory::CertificatePointer CertificateFactory::server(EVP_PKEY* key,
                                                                  const std::string& hostName,
                                                                  X509* authority,
                                                                  EVP_PKEY* authorityKey,
                                                                  long lifetime) {
    return makeCertificate(key, hostName, authority, authorityKey, lifetime);
}

}  // namespace certificates
