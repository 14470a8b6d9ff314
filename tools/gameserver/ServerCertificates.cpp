#include "tools/gameserver/ServerCertificates.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quorrel::GameServer {
namespace {

// 397 days, or 34,300,800 seconds, counted from the moment of making. The authority and the server
// certificate both use it, so they run out together.
constexpr long kValidSeconds = 397L * 24 * 3600;

void check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("game server certificates: " + what);
}

// The context lets OpenSSL work out values from the certificates themselves: "hash" comes from the
// subject's public key, and "keyid" is copied from the issuer's subject key identifier. The key
// must therefore be set first, and the issuer must already carry its identifier. X509_add_ext
// stores a copy, so the extension made here is freed.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Returns an unsigned certificate that the caller owns. The caller still has to set the issuer,
// add the extensions and sign, with signing last because the signature covers all the rest.
X509* makeCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    X509* cert = X509_new();
    check(cert != nullptr, "X509_new");
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Starting a minute in the past lets a client whose clock runs slightly behind accept a fresh
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), kValidSeconds);
    X509_set_pubkey(cert, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

// A private key file is created readable by its owner alone, before a byte is written.
FILE* openForWriting(const std::filesystem::path& file, bool secret) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, secret ? 0600 : 0644);
    check(fd >= 0, "cannot write " + file.string());
    // The mode given to open() counts only when the file is created; a file that already existed
    // keeps its old one, so it is narrowed here.
    if (secret) ::fchmod(fd, 0600);
    FILE* out = ::fdopen(fd, "w");
    // When fdopen fails the descriptor still belongs to this function, and check() is about to
    // throw, so it is closed first.
    if (out == nullptr) ::close(fd);
    check(out != nullptr, "cannot write " + file.string());
    return out;
}

void writeCertificate(const std::filesystem::path& file, X509* cert) {
    FILE* out = openForWriting(file, false);
    const bool ok = PEM_write_X509(out, cert) == 1;
    // Buffered bytes may fail to reach the disk only at the close, so its result counts too.
    // fclose stands first in the condition so that it runs even after a failed write.
    check(std::fclose(out) == 0 && ok, "cannot write " + file.string());
}

void writeKey(const std::filesystem::path& file, EVP_PKEY* key) {
    FILE* out = openForWriting(file, true);
    // No cipher is given, so a later start can read the key without a passphrase.
    const bool ok = PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    check(std::fclose(out) == 0 && ok, "cannot write " + file.string());
}

// Null stands for both a file that cannot be opened and one that does not parse; load() treats the
// two alike. The caller owns the result.
X509* readCertificate(const std::filesystem::path& file) {
    FILE* in = std::fopen(file.c_str(), "r");
    if (in == nullptr) return nullptr;
    X509* cert = PEM_read_X509(in, nullptr, nullptr, nullptr);
    std::fclose(in);
    return cert;
}

EVP_PKEY* readKey(const std::filesystem::path& file) {
    FILE* in = std::fopen(file.c_str(), "r");
    if (in == nullptr) return nullptr;
    EVP_PKEY* key = PEM_read_PrivateKey(in, nullptr, nullptr, nullptr);
    std::fclose(in);
    return key;
}

}  // namespace

ServerCertificates::ServerCertificates(const std::filesystem::path& folder) : caPem(folder / "ca.pem") {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    check(!ec, "cannot make the folder " + folder.string());
    if (!load(folder)) make(folder);
}

bool ServerCertificates::load(const std::filesystem::path& folder) {
    caCert.reset(readCertificate(caPem));
    caPkey.reset(readKey(folder / "ca-key.pem"));
    serverCert.reset(readCertificate(folder / "server.pem"));
    serverPkey.reset(readKey(folder / "server-key.pem"));
    if (!caCert || !caPkey || !serverCert || !serverPkey) return false;
    // A day of margin, so a running server does not pass its certificate's end.
    time_t soon = time(nullptr) + 24 * 3600;
    // X509_cmp_time returns 0 on an error, so "> 0" also turns down an end time that cannot be
    // read. A certificate with 23 hours left is replaced, one with 25 hours left is kept if its
    // key matches and the authority's key verifies its signature.
    return X509_cmp_time(X509_get0_notAfter(serverCert.get()), &soon) > 0 &&
           X509_check_private_key(serverCert.get(), serverPkey.get()) == 1 &&
           X509_verify(serverCert.get(), caPkey.get()) == 1;
}

// The authority has to be complete before the server certificate is begun, since the latter takes
// its issuer name and key identifier from it.
void ServerCertificates::make(const std::filesystem::path& folder) {
    caPkey.reset(EVP_EC_gen("P-256"));
    serverPkey.reset(EVP_EC_gen("P-256"));
    check(caPkey && serverPkey, "key generation");

    // Issuer and serial together identify a certificate, and the authority's name is the same in
    // every set, so the serial comes from the clock: 1700000000 for the authority gives 1700000001
    // for the server.
    const long serial = static_cast<long>(time(nullptr));
    caCert.reset(makeCertificate(caPkey.get(), "Quorrel Local Game Server CA", serial));
    X509_set_issuer_name(caCert.get(), X509_get_subject_name(caCert.get()));
    addExtension(caCert.get(), caCert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(caCert.get(), caCert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(caCert.get(), caCert.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(caCert.get(), caPkey.get(), EVP_sha256()) > 0, "signing the CA");

    serverCert.reset(makeCertificate(serverPkey.get(), "127.0.0.1", serial + 1));
    X509_set_issuer_name(serverCert.get(), X509_get_subject_name(caCert.get()));
    addExtension(serverCert.get(), caCert.get(), NID_basic_constraints, "critical,CA:FALSE");
    // Clients that connect to an IP address match it against this entry, not against the common
    // name.
    addExtension(serverCert.get(), caCert.get(), NID_subject_alt_name, "IP:127.0.0.1");
    addExtension(serverCert.get(), caCert.get(), NID_ext_key_usage, "serverAuth");
    addExtension(serverCert.get(), caCert.get(), NID_authority_key_identifier, "keyid");
    check(X509_sign(serverCert.get(), caPkey.get(), EVP_sha256()) > 0, "signing the server certificate");

    writeKey(folder / "ca-key.pem", caPkey.get());
    writeKey(folder / "server-key.pem", serverPkey.get());
    writeCertificate(folder / "server.pem", serverCert.get());
    writeCertificate(caPem, caCert.get());
    // Reached only after all four files are written, as a failed write throws before it.
    madeNow = true;
}

}  // namespace Quorrel::GameServer
