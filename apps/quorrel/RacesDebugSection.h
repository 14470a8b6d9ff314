#pragma once

namespace Quorrel {

/// The debug overlay's "Races" section: both room races' statuses and scores, which race holds
/// the slot, and the start dialog's Join for each, so a race can be played without its screens.
/// Call inside an open overlay window.
void drawRacesDebugSection();

}  // namespace Quorrel
