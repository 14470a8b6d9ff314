/*
 * Passes the certificate data to the base class check and returns its verdict.
 */
#include "online/TavoDownloadCertHandler.h"

namespace Vastrel {

bool TavoDownloadCertHandler::ValidateCertificate(std::string_view certificateData) {
    return CertHandler::ValidateCertificate(certificateData);
}

}  // namespace Vastrel
