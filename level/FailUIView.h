#pragma once

namespace Quorrel {

/// The page the fail and quit screens show, also the index of its description text.
enum class FailUIView { Default = 0, CoffeeBlock = 1, RedUzav = 2, Life = 3, CakeBlock = 4 };

}  // namespace Quorrel
