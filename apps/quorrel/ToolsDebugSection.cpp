/*
 * Turns the registered tool entries into ImGui buttons once the game has started; a press launches
 * the entry's task without waiting for it.
 */
#include "apps/quorrel/ToolsDebugSection.h"

#include <imgui.h>

#include "foundation/app/GameStart.h"
#include "tools/EditorButtonAttribute.h"

namespace Quorrel {

void drawToolsDebugSection() {
    if (!ImGui::CollapsingHeader("Tools", ImGuiTreeNodeFlags_DefaultOpen)) return;
    if (!GameStart::IsStarted) {
        ImGui::TextUnformatted("waiting for the start ...");
        return;
    }
    for (const EditorButtonAttribute& button : EditorButtonAttribute::All()) {
        const std::string name = button.Name();
        // The name is also the button's ImGui ID, so it has to differ between entries.
        if (ImGui::Button(name.c_str())) button.press().detach(name);
    }
}

}  // namespace Quorrel
