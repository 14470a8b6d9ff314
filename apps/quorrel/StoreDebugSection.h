#pragma once

namespace Quorrel {

/// The debug overlay's "Store" section: the active shop rows with their prices and a Buy for
/// each (straight through the store adapter), and the player's purchase state. Call inside an
/// open overlay window.
void drawStoreDebugSection();

}  // namespace Quorrel
