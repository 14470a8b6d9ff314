/*
 * Makes a self-signed authority and a server certificate signed by it in memory, then writes the
 * authority's certificate to disk as PEM. Both certificates start from makeCertificate, which
 * fills in the fields they share. The constructor adds issuer and extensions and signs last,
 * because the signature covers all of them.
 */
#include "TestCertificates.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

// The context hands OpenSSL both certificates, because "hash" is computed from the subject's key
// and "keyid" is copied from the issuer's key identifier. X509_add_ext stores a duplicate, so ext
// is still owned here and is freed.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509* makeCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    X509* cert = X509_new();
    check(cert != nullptr, "X509_new");
    // X.509 versions are encoded from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Starting a minute in the past tolerates a small clock difference; the certificate then lasts
    // one day.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

}  // namespace

TestCertificates::TestCertificates(const std::filesystem::path& folder) {
    caPkey.reset(EVP_EC_gen("P-256"));
    serverPkey.reset(EVP_EC_gen("P-256"));
    check(caPkey && serverPkey, "key generation");

    caCert.reset(makeCertificate(caPkey.get(), "Loopback Test CA", 1));
    // Subject and issuer are the same name, as a self-signed root needs.
    X509_set_issuer_name(caCert.get(), X509_get_subject_name(caCert.get()));
    addExtension(caCert.get(), caCert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(caCert.get(), caCert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(caCert.get(), caCert.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(caCert.get(), caPkey.get(), EVP_sha256()) > 0, "signing the CA");

    serverCert.reset(makeCertificate(serverPkey.get(), "127.0.0.1", 2));
    X509_set_issuer_name(serverCert.get(), X509_get_subject_name(caCert.get()));
    addExtension(serverCert.get(), caCert.get(), NID_basic_constraints, "critical,CA:FALSE");
    // A client that connects by address looks for an IP entry here, not a DNS name.
    addExtension(serverCert.get(), caCert.get(), NID_subject_alt_name, "IP:127.0.0.1");
    addExtension(serverCert.get(), caCert.get(), NID_ext_key_usage, "serverAuth");
    addExtension(serverCert.get(), caCert.get(), NID_authority_key_identifier, "keyid");
    check(X509_sign(serverCert.get(), caPkey.get(), EVP_sha256()) > 0, "signing the server certificate");

    std::filesystem::create_directories(folder);
    caPem = folder / "test-ca.pem";
    FILE* out = std::fopen(caPem.c_str(), "w");
    check(out != nullptr, "writing the CA file");
    // The result is held until the file is closed, so a failed write does not leave it open when
    // check throws.
    const bool written = PEM_write_X509(out, caCert.get()) == 1;
    std::fclose(out);
    check(written, "writing the CA file");
}
