/*
 * Keeps a process-wide table of sprites by name, filled by `add` and read by `find` and
 * `sourceOf`, with one mutex around each access to the table.
 */
#include "engine/res/RuntimeSprites.h"

#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// SpriteDef has no field for the part of the picture shown, so it is kept beside it.
struct Entry {
    SpriteDef def;
    Rect source;
};

struct Registry {
    std::mutex mutex;
    // Entries are held by pointer so a drawn sprite's definition never moves.
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void RuntimeSprites::add(const std::string& name, const std::string& file, Vec2 size, Rect source) {
    auto& r = registry();
    const std::lock_guard lock(r.mutex);
    auto& slot = r.entries[name];
    // An existing entry is refilled in place, so pointers handed out earlier by `find` now show
    // the new picture.
    if (!slot) slot = std::make_unique<Entry>();
    slot->def.name = name;
    slot->def.kind = SpriteDef::Kind::Png;
    slot->def.file = file;
    slot->def.size = size;
    slot->source = source;
}

const SpriteDef* RuntimeSprites::find(const std::string& name) {
    auto& r = registry();
    const std::lock_guard lock(r.mutex);
    const auto it = r.entries.find(name);
    return it == r.entries.end() ? nullptr : &it->second->def;
}

std::optional<Rect> RuntimeSprites::sourceOf(const SpriteDef* def) {
    if (!def) return std::nullopt;
    auto& r = registry();
    const std::lock_guard lock(r.mutex);
    const auto it = r.entries.find(def->name);
    // Names can repeat across atlases, so the address decides: an atlas sprite that shares a
    // run-time sprite's name gets nothing.
    if (it == r.entries.end() || &it->second->def != def) return std::nullopt;
    return it->second->source;
}

}  // namespace engine
