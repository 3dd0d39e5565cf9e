/*
 * Builds and caches the OpenSSL certificate store that transfers verify against when extra
 * authorities are trusted. storeFor keys the cache on the system bundle path, the directory path
 * and the PEM texts in order, and calls build only when that key changes. Callers hold the
 * returned pointer, so a replaced store lives on for transfers already using it.
 */
#include "foundation/net/TrustStore.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace foundation {

namespace {

std::shared_ptr<X509_STORE> build(const std::string& systemBundle,
                                  const std::string& systemDirectory,
                                  const std::vector<std::string>& authorities) {
    std::shared_ptr<X509_STORE> store(X509_STORE_new(), &X509_STORE_free);
    if (!systemBundle.empty()) {
        X509_STORE_load_file(store.get(), systemBundle.c_str());
    }
    if (!systemDirectory.empty()) {
        X509_STORE_load_path(store.get(), systemDirectory.c_str());
    }
    for (const std::string& pem : authorities) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(
            BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
        // Every certificate in the text is read in turn; the store keeps its own reference, so
        // each copy read is freed here.
        while (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
            X509_STORE_add_cert(store.get(), certificate);
            X509_free(certificate);
        }
    }
    // Reading stops at the end of the text with an error on OpenSSL's queue, and adding a
    // certificate the store has leaves another; neither is a failure.
    ERR_clear_error();
    return store;
}

}  // namespace

TrustStore& TrustStore::shared() {
    static TrustStore trustStore;
    return trustStore;
}

std::shared_ptr<X509_STORE> TrustStore::storeFor(const std::string& systemBundle,
                                                 const std::string& systemDirectory,
                                                 const std::vector<std::string>& authorities) {
    // Order counts: authorities {A, B} then {B, A} give different keys and so a rebuild, while the
    // same list again returns the cached store.
    std::vector<std::string> key{systemBundle, systemDirectory};
    key.insert(key.end(), authorities.begin(), authorities.end());
    std::lock_guard lock(mutex_);
    if (!store_ || key != key_) {
        store_ = build(systemBundle, systemDirectory, authorities);
        key_ = std::move(key);
    }
    return store_;
}

}  // namespace foundation
