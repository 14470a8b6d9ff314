#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/res/AudioClip.h"
#include "engine/res/SpriteAtlas.h"

namespace engine {
class Node;
}

namespace Vastrel {

/// A sprite request that cannot be served: a path without '/' or an atlas that does not exist.
class SpriteLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Loads from the app's resources: sprites out of atlases (atlases and sprites cached, misses
/// included), audio clips and object templates (not cached here).
class TavoResManager {
  public:
    static TavoResManager& Instance();

    /// "Atlas/Sprite" → the sprite, or null when the atlas lacks it. Throws SpriteLoadError.
    const engine::SpriteDef* LoadSprite(const std::string& path);
    std::shared_ptr<const engine::AudioClip> LoadAudioClip(const std::string& path);
    /// Builds the template at `path` under `parent`. Throws engine::ResourceError.
    engine::Node* LoadPrefab(const std::string& path, engine::Node* parent = nullptr);

    /// Tests only: forgets the caches (they otherwise live for the whole process).
    void ResetForTest();

    std::map<std::string, std::shared_ptr<const engine::SpriteAtlas>> atlasDic;
    std::map<std::string, const engine::SpriteDef*> SpriteList;
};

}  // namespace Vastrel
