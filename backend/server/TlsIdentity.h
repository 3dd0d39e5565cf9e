#pragma once

#include <filesystem>
#include <string>

#include "certificates/CertificateFactory.h"

namespace backend {

// The backend's own certificate authority and the server certificate it issues for the
// app's backend host, kept in a folder so that the app trusts the same authority from run
// to run. Made on first use: "authority.pem" (the certificate to trust),
// "authority-key.pem", "server.pem" and "server-key.pem"; the keys are readable by the
// owner only. A server certificate that is missing, for another host, from another
// authority or within 30 days of its end is issued afresh.
class TlsIdentity {
  public:
    static TlsIdentity loadOrCreate(const std::filesystem::path& directory,
                                    const std::string& hostName);

    X509* certificate() const { return certificate_.get(); }
    EVP_PKEY* key() const { return key_.get(); }
    const std::filesystem::path& authorityFile() const { return authorityFile_; }

    using CertificatePointer = certificates::CertificateFactory::CertificatePointer;
    using KeyPointer = certificates::CertificateFactory::KeyPointer;

  private:
    TlsIdentity(CertificatePointer certificate, KeyPointer key,
                std::filesystem::path authorityFile);

    CertificatePointer certificate_;
    KeyPointer key_;
    std::filesystem::path authorityFile_;
};

}  // namespace backend
