#pragma once

#include <string_view>

namespace Vastrel {

/// The transport's certificate handler of debug builds. It runs after the HTTPS client has
/// verified the chain to a trusted root and the host name, so it can only refuse: it accepts a
/// certificate that reads as X.509 and is within its validity period now.
class CertHandler {
  public:
    CertHandler() = default;
    virtual ~CertHandler() = default;

    /// `certificateData`: the server certificate's DER bytes.
    virtual bool ValidateCertificate(std::string_view certificateData);
};

}  // namespace Vastrel
