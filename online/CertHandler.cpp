/*
 * Tells whether DER bytes parse as an X.509 certificate whose validity period covers the present
 * moment.
 */
#include "online/CertHandler.h"

#include <openssl/x509.h>

#include <memory>

namespace Vastrel {

bool CertHandler::ValidateCertificate(std::string_view certificateData) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(certificateData.data());
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(
        d2i_X509(nullptr, &bytes, static_cast<long>(certificateData.size())), &X509_free);
    // Unparsable bytes give null. `X509_cmp_current_time` returns 0 on error, which fails both
    // strict comparisons below.
    if (!certificate) return false;
    // Both bounds are compared with the current UTC instant.
    return X509_cmp_current_time(X509_get0_notBefore(certificate.get())) < 0 &&
           X509_cmp_current_time(X509_get0_notAfter(certificate.get())) > 0;
}

}  // namespace Vastrel
