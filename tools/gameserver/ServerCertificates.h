#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>

namespace Quorrel::GameServer {

/// The server's own certificate authority and the certificate it signed for 127.0.0.1, kept in
/// one folder: "ca.pem" (what the game trusts through the setting "net.caFile"), "server.pem"
/// and the two private keys, readable by their owner only. Made at the first start; later
/// starts reuse them while they are readable and the server certificate is still valid.
class ServerCertificates {
  public:
    /// Throws std::runtime_error naming the file or step that failed.
    explicit ServerCertificates(const std::filesystem::path& folder);

    const std::filesystem::path& caFile() const { return caPem; }
    X509* serverCertificate() const { return serverCert.get(); }
    EVP_PKEY* serverKey() const { return serverPkey.get(); }
    /// Whether this start made them anew.
    bool made() const { return madeNow; }

  private:
    struct FreeKey {
        void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    };
    struct FreeCert {
        void operator()(X509* c) const { X509_free(c); }
    };
    bool load(const std::filesystem::path& folder);
    void make(const std::filesystem::path& folder);

    std::unique_ptr<EVP_PKEY, FreeKey> caPkey, serverPkey;
    std::unique_ptr<X509, FreeCert> caCert, serverCert;
    std::filesystem::path caPem;
    bool madeNow = false;
};

}  // namespace Quorrel::GameServer
