/*
 * Checks TrustStore::shared().storeFor, which returns a pointer to an OpenSSL X509_STORE built
 * from a bundle path, a second string and a list of PEM authorities. Counting each store's objects
 * shows three things: equal inputs give back the same store, changed inputs build a new one
 * without touching stores already handed out, and the system bundle's certificates sit beside
 * added authorities.
 */
#include <gtest/gtest.h>
#include <openssl/x509.h>

#include "foundation/net/TrustStore.h"
#include "platform/support/CertificateAuthority.h"

namespace {

// Counts every object the store holds; these tests load only certificates, so this is the
// certificate count.
int certificatesIn(X509_STORE* store) {
    return sk_X509_OBJECT_num(X509_STORE_get0_objects(store));
}

TEST(TrustStoreTest, KeepsOneStoreUntilTheTrustChanges) {
    testsupport::CertificateAuthority first;
    testsupport::CertificateAuthority second;
    auto& trust = foundation::TrustStore::shared();

    auto none = trust.storeFor("", "", {});
    EXPECT_EQ(certificatesIn(none.get()), 0);
    auto one = trust.storeFor("", "", {first.pem()});
    EXPECT_NE(one, none);
    EXPECT_EQ(certificatesIn(one.get()), 1);
    EXPECT_EQ(trust.storeFor("", "", {first.pem()}), one) << "built once for the same trust";

    auto both = trust.storeFor("", "", {first.pem(), second.pem()});
    EXPECT_NE(both, one);
    EXPECT_EQ(certificatesIn(both.get()), 2);
    EXPECT_EQ(certificatesIn(one.get()), 1) << "a store in use is never changed";
}

TEST(TrustStoreTest, HoldsTheSystemsBundleBesideTheAddedAuthorities) {
    testsupport::CertificateAuthority authority;
    auto& trust = foundation::TrustStore::shared();
    const int system =
        certificatesIn(trust.storeFor("/etc/ssl/certs/ca-certificates.crt", "", {}).get());
    // The bundle must exist on the host; more than ten objects shows it was actually loaded.
    EXPECT_GT(system, 10);
    EXPECT_EQ(
        certificatesIn(
            trust.storeFor("/etc/ssl/certs/ca-certificates.crt", "", {authority.pem()}).get()),
        system + 1);
}

}  // namespace
