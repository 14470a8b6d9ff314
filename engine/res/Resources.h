#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "engine/res/AudioClip.h"
#include "engine/res/ResourceError.h"
#include "engine/res/SpriteAtlas.h"
#include "engine/res/Template.h"

namespace engine {

class Node;

/// What the game loads by logical path from the resources folder ("UI/DemoUI",
/// "Table/0/Level", "Audio/Sound/click", "Textures/Common"). Paths never leave the folder.
class Resources {
  public:
    explicit Resources(std::filesystem::path root);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    static Resources& current();
    static bool exists();

    const std::filesystem::path& root() const { return rootDir; }
    /// A folder searched before the root (tests lay their fixtures over the game's resources).
    void addOverlay(std::filesystem::path dir);

    /// The file behind a logical path: the path itself, else with ".json", ".txt" or ".tsv".
    std::optional<std::filesystem::path> locate(std::string_view path) const;
    /// Text resource, or nothing when absent.
    std::optional<std::string> text(std::string_view path) const;
    /// The same, completing on the next frame (the toolkit's asynchronous load).
    Task<std::optional<std::string>> textAsync(std::string path);

    /// A checked template, cached. Throws ResourceError.
    std::shared_ptr<const Template> loadTemplate(std::string_view path);
    /// Builds a template under `parent`. Throws ResourceError.
    Node* instantiate(std::string_view path, Node* parent = nullptr);
    /// Builds resources/Scenes/<name>.json ({"roots": [...]}) as root objects. Throws ResourceError.
    void buildScene(const std::string& name);

    /// A sprite atlas from Textures/<name>.json, cached; null (logged once) when absent or bad.
    std::shared_ptr<const SpriteAtlas> atlas(const std::string& name);
    /// "Atlas/Sprite" → its definition, or null.
    const SpriteDef* sprite(std::string_view atlasAndSprite);

    /// A clip by path ("Audio/Sound/click"): a .wav file, or a .json descriptor {"length": s}.
    std::shared_ptr<const AudioClip> audioClip(std::string_view path);

    /// Forgets cached templates and atlases (tests that rewrite resources).
    void clearCache();

  private:
    std::shared_ptr<Template> parseTemplate(std::string_view path);

    std::vector<std::filesystem::path> searchRoots() const;

    std::filesystem::path rootDir;
    std::vector<std::filesystem::path> overlays;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> atlases;
    std::map<std::string, bool, std::less<>> reportedMissing;
    std::vector<std::string> loading;  // prefab chain being checked, for cycle detection
    friend void validateTemplate(const Template&, Resources&);
};

/// "file:line:column" for a byte offset into text.
std::string describeOffset(const std::string& file, const std::string& text, size_t byteOffset);

/// The JSON document in a resource file's text. Throws ResourceError naming "file:line:column"
/// for anything the text cannot become, a number out of range as much as broken syntax.
nlohmann::json parseResourceJson(const std::string& file, const std::string& text);

}  // namespace engine
