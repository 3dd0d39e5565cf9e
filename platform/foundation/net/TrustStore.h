#pragma once

#include <openssl/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace foundation {

// The certificate store that transfers verify servers against while the network
// environment trusts authorities beyond the system's: the system's authorities plus the
// added ones. Reading the system's bundle takes tens of milliseconds, far more than a
// loopback request, so the store for the current trust is built once and shared by the
// transfers until the trust changes; a change builds a new store, so an authority the
// environment drops is never trusted again. Safe from any thread.
class TrustStore {
  public:
    static TrustStore& shared();

    // The store for the system's bundle file and directory (either may be empty) plus the
    // PEM authorities.
    std::shared_ptr<X509_STORE> storeFor(const std::string& systemBundle,
                                         const std::string& systemDirectory,
                                         const std::vector<std::string>& authorities);

  private:
    std::mutex mutex_;
    std::vector<std::string> key_;
    std::shared_ptr<X509_STORE> store_;
};

}  // namespace foundation
