#pragma once

namespace Quorrel {

/// The debug overlay's "Daily" section: opens the calendar screen, which nothing in the game
/// opens, on today. Call inside an open overlay window.
void drawDailyDebugSection();

}  // namespace Quorrel
