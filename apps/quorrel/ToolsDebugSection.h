#pragma once

namespace Quorrel {

/// The debug overlay's "Tools" section: a button for every tool entry marked as an editor
/// button, the same entries `devtools probe` lists. Call inside an open overlay window.
void drawToolsDebugSection();

}  // namespace Quorrel
