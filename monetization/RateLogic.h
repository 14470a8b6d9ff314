#pragma once

#include <string>

namespace Quorrel {

/// The rate-us prompt: due only while `Control` holds it due.
class RateLogic {
  public:
    struct Controls {
        bool needToShow = false;
    };
    static Controls Control;

    void Init();
    bool IsNeedToShow() const { return Control.needToShow; }
    /// Opens the rate window of the store build.
    void Show();
    /// "RateCashUI" on the Amazon build, "RateUI" on the others.
    static std::string GetUIName();
};

inline RateLogic::Controls RateLogic::Control{};

}  // namespace Quorrel
