#pragma once

#include <string>

namespace Quorrel {

/// The crash-report facade: custom keys, with the analytics facade's waiting rule.
class FirebaseSDKCrashlytics {
  public:
    void Init() {}
    void SetCustomKey(const std::string& key, int value);
    void SetCustomKey(const std::string& key, const std::string& value);
};

}  // namespace Quorrel
