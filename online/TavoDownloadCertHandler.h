#pragma once

#include "online/CertHandler.h"

namespace Vastrel {

/// The certificate handler every download carries. The HTTPS client has already checked the
/// chain to a trusted root and the host name; this adds the validity period, so it only refuses.
class TavoDownloadCertHandler : public CertHandler {
  public:
    bool ValidateCertificate(std::string_view certificateData) override;
};

}  // namespace Vastrel
