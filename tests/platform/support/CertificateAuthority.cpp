#include "platform/support/CertificateAuthority.h"

#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <stdexcept>

namespace testsupport {

namespace {

CertificateAuthority::KeyPointer newKey() {
    CertificateAuthority::KeyPointer key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!key) {
        throw std::runtime_error("cannot make a key");
    }
    return key;
}

void addExtension(X509* certificate, X509V3_CTX& context, int nid, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr || X509_add_ext(certificate, extension, -1) != 1) {
        throw std::runtime_error(std::string("cannot add the certificate extension ") + value);
    }
    X509_EXTENSION_free(extension);
}

// A certificate for the subject key, named commonName, signed by the issuer (itself when
// issuer is null).
CertificateAuthority::CertificatePointer makeCertificate(EVP_PKEY* subjectKey,
                                                         const std::string& commonName,
                                                         X509* issuer, EVP_PKEY* issuerKey,
                                                         const std::string& hostName) {
    CertificateAuthority::CertificatePointer certificate(X509_new(), &X509_free);
    X509* x = certificate.get();
    std::uint64_t serial = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
    X509_set_version(x, X509_VERSION_3);
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(x), serial >> 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, subjectKey);
    X509_NAME* subject = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    X509_set_issuer_name(x, issuer != nullptr ? X509_get_subject_name(issuer) : subject);

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer != nullptr ? issuer : x, x, nullptr, nullptr, 0);
    const bool isAuthority = issuer == nullptr;
    addExtension(x, context, NID_basic_constraints, isAuthority ? "critical,CA:TRUE" : "CA:FALSE");
    addExtension(x, context, NID_key_usage,
                 isAuthority ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
    addExtension(x, context, NID_subject_key_identifier, "hash");
    addExtension(x, context, NID_authority_key_identifier, "keyid:always");
    if (!isAuthority) {
        addExtension(x, context, NID_ext_key_usage, "serverAuth");
        addExtension(x, context, NID_subject_alt_name, ("DNS:" + hostName).c_str());
    }
    if (X509_sign(x, issuerKey, EVP_sha256()) == 0) {
        throw std::runtime_error("cannot sign a certificate");
    }
    return certificate;
}

}  // namespace

CertificateAuthority::CertificateAuthority(const std::string& name)
    : key_(newKey()), certificate_(makeCertificate(key_.get(), name, nullptr, key_.get(), "")) {}

std::string CertificateAuthority::pem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(bio.get(), certificate_.get());
    char* bytes = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &bytes);
    return std::string(bytes, static_cast<std::size_t>(length));
}

CertificateAuthority::Issued CertificateAuthority::issue(const std::string& hostName) const {
    KeyPointer key = newKey();
    CertificatePointer certificate =
        makeCertificate(key.get(), hostName, certificate_.get(), key_.get(), hostName);
    return {std::move(certificate), std::move(key)};
}

}  // namespace testsupport
