#pragma once

namespace Quorrel {

/// What kind of limited-time offer a product is, from its shop row's `Type` (1 and 2).
enum class OfferType { None = 0, Beginner = 1, Sale = 2 };

}  // namespace Quorrel
