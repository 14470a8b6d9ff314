#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/PopUpUIType.h"

namespace Quorrel {

/// A pop-up kind as the queue sees it: whether its feature wants to show now and how to open
/// its screen. Each kind is a subclass that forwards to its feature's logic.
class PopUpUI {
  public:
    explicit PopUpUI(PopUpUIType type) : type(type) {}
    virtual ~PopUpUI() = default;

    /// The screen the pass waits for once this pop-up is shown.
    virtual std::string GetUIName() const;
    /// Asked exactly once per pass while the queue is built; features may count the calls.
    virtual bool IsNeedToShow();
    /// Must open the screen named by GetUIName, or nothing at all.
    virtual void Show();

    /// The value of that exact name; None for any other text.
    static PopUpUIType GetType(std::string_view name);
    /// A new descriptor of the kind; null, with "Unknown PopUpUIType" logged, for None.
    static std::unique_ptr<PopUpUI> Create(PopUpUIType type);

    /// Makes Create hand out `make()`'s descriptor for `type` in place of the game's, so a test
    /// scripts a kind's answers without the game recording anything. Tests only.
    using Factory = std::function<std::unique_ptr<PopUpUI>()>;
    static void SetForTest(PopUpUIType type, Factory make);
    /// Every kind back to the game's own descriptor.
    static void ResetForTest();

    PopUpUIType type;
};

}  // namespace Quorrel
