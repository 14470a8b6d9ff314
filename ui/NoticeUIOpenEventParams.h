/*
 * Carries the dialog's two texts, its OK label and a callback that may be left empty.
 */
#pragma once

#include <functional>
#include <string>

#include "ui/UIOpenEventParams.h"

namespace Quorrel {

/// The message dialog's parameters.
class NoticeUIOpenEventParams : public UIOpenEventParams {
  public:
    std::string Title;
    std::string Content;
    std::function<void()> OnOK;
    std::string OKText;
};

}  // namespace Quorrel
