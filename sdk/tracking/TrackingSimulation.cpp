/*
 * Turns the first request into a panel on a later frame and stores the tapped button's value as
 * the status.
 */
#include "sdk/tracking/TrackingSimulation.h"

#include "sdk/system/SystemPanelHost.h"

namespace sdk {

void TrackingSimulation::ask() {
    if (asked) return;
    // Set before the panel exists, so further requests in the same frame queue no second one.
    asked = true;
    frames.later(1, [this] {
        // Dismissed without an answer: the device asks again next time.
        panel = SystemPanelHost::open("TrackingPanel", [this] { asked = false; });
        const std::pair<const char*, int> buttons[] = {{"AllowBtn", Authorized}, {"AskNotBtn", Denied}};
        for (const auto& [button, answer] : buttons)
            SystemPanelHost::onClick(panel, button, [this, value = answer] {
                SystemPanelHost::close(panel);
                status = value;
            });
    });
}

}  // namespace sdk
