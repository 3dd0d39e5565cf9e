#include "backend/server/TlsIdentity.h"

#include <fcntl.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace backend {

namespace {

using CertificatePointer = TlsIdentity::CertificatePointer;
using KeyPointer = TlsIdentity::KeyPointer;

constexpr long day = 24 * 3600;
constexpr long authorityLifetime = 10 * 365 * day;
// The longest a browser-style client accepts for a server certificate.
constexpr long serverLifetime = 397 * day;
constexpr long renewBefore = 30 * day;

using FilePointer = std::unique_ptr<FILE, decltype(&std::fclose)>;

FilePointer openForReading(const std::filesystem::path& path) {
    return FilePointer(std::fopen(path.c_str(), "r"), &std::fclose);
}

// Opens the file for writing, readable by the owner only when `secret`.
FilePointer openForWriting(const std::filesystem::path& path, bool secret) {
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, secret ? 0600 : 0644);
    if (fd < 0 || fchmod(fd, secret ? 0600 : 0644) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        throw std::runtime_error("cannot write " + path.string());
    }
    return FilePointer(fdopen(fd, "w"), &std::fclose);
}

CertificatePointer readCertificate(const std::filesystem::path& path) {
    FilePointer file = openForReading(path);
    return CertificatePointer(file ? PEM_read_X509(file.get(), nullptr, nullptr, nullptr) : nullptr,
                              &X509_free);
}

KeyPointer readKey(const std::filesystem::path& path) {
    FilePointer file = openForReading(path);
    return KeyPointer(file ? PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr) : nullptr,
                      &EVP_PKEY_free);
}

void writeCertificate(const std::filesystem::path& path, X509* certificate) {
    FilePointer file = openForWriting(path, false);
    if (!file || PEM_write_X509(file.get(), certificate) != 1) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void writeKey(const std::filesystem::path& path, EVP_PKEY* key) {
    FilePointer file = openForWriting(path, true);
    if (!file ||
        PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

KeyPointer newKey() {
    KeyPointer key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!key) {
        throw std::runtime_error("cannot make a key");
    }
    return key;
}

void addExtension(X509* certificate, X509V3_CTX& context, int nid, const std::string& value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr || X509_add_ext(certificate, extension, -1) != 1) {
        X509_EXTENSION_free(extension);
        throw std::runtime_error("cannot add the certificate extension " + value);
    }
    X509_EXTENSION_free(extension);
}

// A certificate for the subject key: the authority's own (self-signed) when `issuer` is
// null, else a server certificate for the host name.
CertificatePointer makeCertificate(EVP_PKEY* subjectKey, const std::string& commonName,
                                   X509* issuer, EVP_PKEY* issuerKey, long lifetime) {
    CertificatePointer certificate(X509_new(), &X509_free);
    X509* x = certificate.get();
    std::uint64_t serial = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
    X509_set_version(x, X509_VERSION_3);
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(x), serial >> 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), lifetime);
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
        addExtension(x, context, NID_subject_alt_name, "DNS:" + commonName);
    }
    if (X509_sign(x, issuerKey, EVP_sha256()) == 0) {
        throw std::runtime_error("cannot sign a certificate");
    }
    return certificate;
}

// Whether the server certificate can be served on: signed by the authority, for the host,
// and not near its end.
bool usable(X509* certificate, EVP_PKEY* key, X509* authority, const std::string& hostName) {
    if (certificate == nullptr || key == nullptr || X509_check_private_key(certificate, key) != 1 ||
        X509_verify(certificate, X509_get0_pubkey(authority)) != 1 ||
        X509_check_host(certificate, hostName.c_str(), hostName.size(), 0, nullptr) != 1) {
        return false;
    }
    std::time_t soon = std::time(nullptr) + renewBefore;
    return X509_cmp_time(X509_get0_notAfter(certificate), &soon) > 0;
}

}  // namespace

TlsIdentity::TlsIdentity(CertificatePointer certificate, KeyPointer key,
                         std::filesystem::path authorityFile)
    : certificate_(std::move(certificate)),
      key_(std::move(key)),
      authorityFile_(std::move(authorityFile)) {}

TlsIdentity TlsIdentity::loadOrCreate(const std::filesystem::path& directory,
                                      const std::string& hostName) {
    std::filesystem::create_directories(directory);
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
    const auto authorityFile = directory / "authority.pem";
    const auto authorityKeyFile = directory / "authority-key.pem";
    const auto serverFile = directory / "server.pem";
    const auto serverKeyFile = directory / "server-key.pem";

    CertificatePointer authority = readCertificate(authorityFile);
    KeyPointer authorityKey = readKey(authorityKeyFile);
    if (!authority || !authorityKey ||
        X509_check_private_key(authority.get(), authorityKey.get()) != 1) {
        authorityKey = newKey();
        authority = makeCertificate(authorityKey.get(), "Fenwo Local Backend Authority", nullptr,
                                    authorityKey.get(), authorityLifetime);
        writeKey(authorityKeyFile, authorityKey.get());
        writeCertificate(authorityFile, authority.get());
    }

    CertificatePointer certificate = readCertificate(serverFile);
    KeyPointer key = readKey(serverKeyFile);
    if (!usable(certificate.get(), key.get(), authority.get(), hostName)) {
        key = newKey();
        certificate = makeCertificate(key.get(), hostName, authority.get(), authorityKey.get(),
                                      serverLifetime);
        writeKey(serverKeyFile, key.get());
        writeCertificate(serverFile, certificate.get());
    }
    return TlsIdentity(std::move(certificate), std::move(key), authorityFile);
}

}  // namespace backend
