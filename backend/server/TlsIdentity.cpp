/*
 * Loads the backend's authority and server certificate from PEM files in a folder, or makes and
 * saves new ones when they are missing, unreadable or unfit. The authority is settled first, since
 * checking the server certificate needs the authority's public key and a new authority needs a
 * server certificate signed by it. Keys are written readable by the owner only, certificates
 * readable by all, and the folder is set to owner access alone.
 */
#include "backend/server/TlsIdentity.h"

#include <fcntl.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "certificates/CertificateFactory.h"

namespace backend {

namespace {

using certificates::CertificateFactory;
using CertificatePointer = TlsIdentity::CertificatePointer;
using KeyPointer = TlsIdentity::KeyPointer;

constexpr long day = 24 * 3600;
// Ten years of 365 days, leap days not counted.
constexpr long authorityLifetime = 10 * 365 * day;
// The longest a browser-style client accepts for a server certificate.
constexpr long serverLifetime = 397 * day;
// A server certificate whose end falls inside this margin is replaced at the next start.
constexpr long renewBefore = 30 * day;

using FilePointer = std::unique_ptr<FILE, decltype(&std::fclose)>;

FilePointer openForReading(const std::filesystem::path& path) {
    // Null when the file cannot be opened; unique_ptr never calls fclose on null, and the readers
    // turn it into a null result.
    return FilePointer(std::fopen(path.c_str(), "r"), &std::fclose);
}

// Opens the file for writing, readable by the owner only when `secret`.
FilePointer openForWriting(const std::filesystem::path& path, bool secret) {
    // The mode given to open applies only when the file is created and is reduced by the umask, so
    // fchmod sets it again for a file that already existed with other permissions.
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
    // A missing file and unparsable PEM both give null, which loadOrCreate takes as a reason to
    // make the file anew.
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
    // The key is written as plain PEM with no cipher and no passphrase.
    if (!file ||
        PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Whether the server certificate can be served on: signed by the authority, for the host,
// and not near its end.
bool usable(X509* certificate, EVP_PKEY* key, X509* authority, const std::string& hostName) {
    // All must hold: the key matches the certificate, the authority's public key verifies its
    // signature, and its names match the host. A null certificate or key fails here before any
    // OpenSSL call uses it.
    if (certificate == nullptr || key == nullptr || X509_check_private_key(certificate, key) != 1 ||
        X509_verify(certificate, X509_get0_pubkey(authority)) != 1 ||
        X509_check_host(certificate, hostName.c_str(), hostName.size(), 0, nullptr) != 1) {
        return false;
    }
    // X509_cmp_time gives 1 when notAfter lies after the moment 30 days from now, -1 when before
    // and 0 on an error; only 1 keeps the certificate, so one that ends in 20 days is reissued.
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
    // Replaces whatever permissions the folder had with read, write and search for the owner
    // alone.
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
    const auto authorityFile = directory / "authority.pem";
    const auto authorityKeyFile = directory / "authority-key.pem";
    const auto serverFile = directory / "server.pem";
    const auto serverKeyFile = directory / "server-key.pem";

    CertificatePointer authority = readCertificate(authorityFile);
    KeyPointer authorityKey = readKey(authorityKeyFile);
    // An authority whose key is missing or does not match is replaced as a pair; the old server
    // certificate then fails to verify against it and is reissued below, and clients must trust
    // the new authority.pem.
    if (!authority || !authorityKey ||
        X509_check_private_key(authority.get(), authorityKey.get()) != 1) {
        authorityKey = CertificateFactory::newKey();
        authority = CertificateFactory::authority(
            authorityKey.get(), "Fenwo Local Backend Authority", authorityLifetime);
        // A write that fails throws out of loadOrCreate.
        writeKey(authorityKeyFile, authorityKey.get());
        writeCertificate(authorityFile, authority.get());
    }

    CertificatePointer certificate = readCertificate(serverFile);
    KeyPointer key = readKey(serverKeyFile);
    if (!usable(certificate.get(), key.get(), authority.get(), hostName)) {
        key = CertificateFactory::newKey();
        certificate = CertificateFactory::server(key.get(), hostName, authority.get(),
                                                 authorityKey.get(), serverLifetime);
        writeKey(serverKeyFile, key.get());
        writeCertificate(serverFile, certificate.get());
    }
    // Only the authority's path is kept for the caller; its key is released when it goes out of
    // scope here.
    return TlsIdentity(std::move(certificate), std::move(key), authorityFile);
}

}  // namespace backend
