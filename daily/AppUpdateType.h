/*
 * Gives the kinds of app update fixed integer values.
 */
#pragma once

namespace Quorrel {

enum class AppUpdateType { None = 0, ForceUpdate = 1, Update = 2 };

}  // namespace Quorrel
