/*
 * Delivers named messages to registered handlers from one shared map. Names match by their whole
 * text, and sending a name without handlers does nothing.
 */
#include "foundation/core/TavoEventManager.h"

#include <algorithm>

namespace Vastrel::EventManager {

TavoEventManager& TavoEventManager::Instance() {
    static TavoEventManager instance;
    return instance;
}

void TavoEventManager::RegisterEventMessage(std::string_view eventName, TavoEventHandle handle) {
    auto it = eventCallback.find(eventName);
    if (it == eventCallback.end())
        it = eventCallback.emplace(std::string(eventName), std::vector<TavoEventHandle>{}).first;
    it->second.push_back(std::move(handle));
}

void TavoEventManager::UnRegisterEventMessage(std::string_view eventName, const TavoEventHandle& handle) {
    const auto it = eventCallback.find(eventName);
    if (it == eventCallback.end()) return;
    auto& list = it->second;
    const auto last = std::find(list.rbegin(), list.rend(), handle);
    // A reverse iterator's base lies one element past the one it refers to, so it is advanced
    // first to make erase hit the match itself.
    if (last != list.rend()) list.erase(std::next(last).base());
}

void TavoEventManager::SendEventMessage(std::string_view eventName, BaseEventParams* obj) {
    const auto it = eventCallback.find(eventName);
    if (it == eventCallback.end() || it->second.empty()) return;
    // Handlers may register or unregister while they run, which would invalidate iterators into
    // the live list; one removed meanwhile is still called this time.
    const std::vector<TavoEventHandle> snapshot = it->second;
    for (const auto& handle : snapshot) handle(obj);
}

void TavoEventManager::UnRegisterAllEventMessage() {
    eventCallback.clear();
}

}  // namespace Vastrel::EventManager
