#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>

/// A throw-away certificate authority and a server certificate it signed for 127.0.0.1,
/// made at run time so no key ever lives in the repository. The CA is written as PEM for the
/// client's extra-CA setting.
class TestCertificates {
  public:
    explicit TestCertificates(const std::filesystem::path& folder);

    const std::filesystem::path& caFile() const { return caPem; }
    X509* serverCertificate() const { return serverCert.get(); }
    EVP_PKEY* serverKey() const { return serverPkey.get(); }

  private:
    struct FreeKey {
        void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    };
    struct FreeCert {
        void operator()(X509* c) const { X509_free(c); }
    };
    std::unique_ptr<EVP_PKEY, FreeKey> caPkey, serverPkey;
    std::unique_ptr<X509, FreeCert> caCert, serverCert;
    std::filesystem::path caPem;
};
