#pragma once

#include <array>

struct ImFont;

namespace Quorrel {

inline constexpr const char* kGMButton = "GM";
inline constexpr const char* kActivityButton = "活动\n+分";
inline constexpr const char* kCashLabel = "金币数量:";
inline constexpr const char* kLevelLabel = "关卡存档id:";
inline constexpr const char* kSaveButton = "保存";
inline constexpr const char* kFinishButton = "完成关卡";
inline constexpr const char* kShopButton = "进入商店列表";
inline constexpr const char* kBackButton = "返回默认工具";
inline constexpr const char* kPriceLabel = "价格 : ";

/// Every label with characters beyond ASCII: the overlay's font holds just these.
inline constexpr std::array kGMLabels = {kActivityButton, kCashLabel,  kLevelLabel, kSaveButton,
                                         kFinishButton,   kShopButton, kBackButton, kPriceLabel};

/// The overlay's font and the screen height (pixels) it was made for; null before addGMFonts.
extern ImFont* gmFont;
extern float gmFontHeight;

}  // namespace Quorrel
