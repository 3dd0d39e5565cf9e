#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace foundation {

// The device's network as the URL session sees it. A test harness or a local launcher can
// send a host and port to another address (such as a server on loopback) and trust one
// more certificate authority besides the system's. App code never touches it.
//
// Nothing here can turn verification off: a mapped host is still verified under its own
// name, and an added authority only adds trust. Safe from any thread; a change applies to
// transfers started after it.
class NetworkEnvironment {
  public:
    struct Settings {
        // Mappings in libcurl's connect-to form, "host:port:address:port".
        std::vector<std::string> connectTo;
        // Certificate authorities (PEM) trusted in addition to the system's.
        std::vector<std::string> trustedCertificates;
    };

    // The variables a local launcher sets to shape the network of the app it starts.
    // "host:port:address:port" mappings, separated by commas:
    static constexpr const char* connectToVariable = "FENWO_CONNECT_TO";
    // The path of a PEM file of authorities to trust:
    static constexpr const char* trustedCertificatesVariable = "FENWO_TRUSTED_CERTIFICATES";

    static NetworkEnvironment& shared();

    // Applies what the launcher's variables say, when set. Throws std::invalid_argument,
    // naming the variable, for a value that cannot be used; nothing is applied then.
    void applyLaunchEnvironment();

    // Connections to host:port go to address:addressPort instead, keeping the host's
    // name for the TLS handshake and certificate checks. Replaces an earlier mapping.
    void mapHost(const std::string& host, int port, const std::string& address, int addressPort);
    void unmapHost(const std::string& host, int port);
    // Trusts the PEM certificate(s) as authorities; false, and nothing added, when the
    // text holds no certificate.
    bool addTrustedCertificate(const std::string& pem);
    void removeTrustedCertificate(const std::string& pem);
    // Back to the plain device network.
    void reset();

    Settings settings() const;

  private:
    mutable std::mutex mutex_;
    Settings settings_;
};

}  // namespace foundation
