/*
 * Loads sprites, audio clips and prefabs through the engine's current resources. Only sprites and
 * their atlases are cached here; clips and prefabs are requested anew on each call.
 */
#include "foundation/core/TavoResManager.h"

#include "engine/res/Resources.h"

namespace Vastrel {

TavoResManager& TavoResManager::Instance() {
    static TavoResManager instance;
    return instance;
}

const engine::SpriteDef* TavoResManager::LoadSprite(const std::string& path) {
    if (auto it = SpriteList.find(path); it != SpriteList.end()) return it->second;
    // The first slash splits the path: "ui/icons/star" means sprite "icons/star" in atlas "ui".
    const size_t slash = path.find('/');
    if (slash == std::string::npos) throw SpriteLoadError("LoadSprite: \"" + path + "\" names no atlas");
    const std::string atlasName = path.substr(0, slash);
    const std::string spriteName = path.substr(slash + 1);
    auto at = atlasDic.find(atlasName);
    // A null atlas is stored as well, so later paths into it throw without another lookup, until
    // the caches are cleared.
    if (at == atlasDic.end())
        at = atlasDic.emplace(atlasName, engine::Resources::current().atlas(atlasName)).first;
    if (!at->second)
        throw SpriteLoadError("LoadSprite: no atlas Textures/" + atlasName + " for \"" + path + "\"");
    const engine::SpriteDef* sprite = at->second->find(spriteName);
    // The result of the search is kept under the full path, so a repeat skips both the split and
    // the atlas.
    SpriteList.emplace(path, sprite);
    return sprite;
}

std::shared_ptr<const engine::AudioClip> TavoResManager::LoadAudioClip(const std::string& path) {
    return engine::Resources::current().audioClip(path);
}

engine::Node* TavoResManager::LoadPrefab(const std::string& path, engine::Node* parent) {
    return engine::Resources::current().instantiate(path, parent);
}

void TavoResManager::ResetForTest() {
    atlasDic.clear();
    SpriteList.clear();
}

}  // namespace Vastrel
