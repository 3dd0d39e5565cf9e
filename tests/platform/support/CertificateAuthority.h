#pragma once

#include <string>

#include "certificates/CertificateFactory.h"

namespace testsupport {

// A certificate authority made at run time for one test: its own key and self-signed
// certificate, issuing server certificates for host names. Nothing is read from or
// written to disk.
class CertificateAuthority {
  public:
    using CertificatePointer = certificates::CertificateFactory::CertificatePointer;
    using KeyPointer = certificates::CertificateFactory::KeyPointer;

    // A server certificate with its key.
    struct Issued {
        CertificatePointer certificate;
        KeyPointer key;
    };

    explicit CertificateAuthority(const std::string& name = "Fenwo Test Authority");

    // The authority's certificate in PEM, for a client to trust.
    std::string pem() const;
    // A certificate for the host name (subject alternative name DNS:hostName), valid from
    // an hour ago for a day, for server authentication.
    Issued issue(const std::string& hostName) const;

  private:
    KeyPointer key_;
    CertificatePointer certificate_;
};

}  // namespace testsupport
