#pragma once

namespace Quorrel {

/// Which of the coin-fly overlay's two coin bars takes the coins: the one with the shop's plus
/// sign, or the bare one.
enum class CashBarType { WithPlusButton = 0, NoPlusButton = 1 };

}  // namespace Quorrel
