/*
 * Turns logical paths into files, searching the overlays before the root, and turns those files
 * into text, checked templates, sprite atlases and audio clips. Templates and atlases are cached
 * by name until clearCache, while text and clips are read afresh on each call. Loading a template
 * also checks it, and the check calls back into loadTemplate for each prefab it meets, so the
 * `loading` list serves as the guard against cycles. Broken templates throw ResourceError; broken
 * atlases and sound descriptors are logged instead.
 */
#include "engine/res/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/platform/Files.h"
#include "engine/res/RuntimeSprites.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
Resources* g_current = nullptr;

// Checks the path segment by segment: "UI/../x" fails on its second segment, while "a..b" passes
// because only a whole ".." counts. Backslashes are refused too, since some systems treat them as
// separators.
bool safeLogicalPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The equal case covers the segment after a final slash, which is empty; the step past the end
    // then stops the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == ".." || part == "." || part.find('\\') != std::string_view::npos ||
            part.find('\0') != std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}

// Assembles the bytes one by one, so the result depends neither on the machine's byte order nor on
// alignment.
uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

// Walks the chunks after the 12-byte header and divides the data chunk's stated size by the byte
// rate: 88200 bytes at 44100 a second give 2 seconds. Text that is not a WAV, has no data chunk,
// or has no byte rate before it gives 0.
double wavLength(const std::string& data) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    if (data.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    size_t pos = 12;
    // A chunk is a 4-byte name, a 4-byte size and the content, padded to an even length, so a size
    // of 5 moves the walk on by 14.
    while (pos + 8 <= data.size()) {
        const uint32_t size = le32(p + pos + 4);
        // The byte rate is the fmt chunk's bytes 8 to 11, read only when the chunk and the file hold them.
        if (std::memcmp(p + pos, "fmt ", 4) == 0 && size >= 16 && pos + 8 + 16 <= data.size())
            byteRate = le32(p + pos + 16);
        if (std::memcmp(p + pos, "data", 4) == 0) return byteRate ? double(size) / byteRate : 0;
        // In 64 bits: a size near 4 GiB wraps to 0 in 32 and the walk would never end.
        pos += 8 + size_t(size) + (size & 1);
    }
    return 0;
}

// Finds where a parse stopped: the parser knows the offset but puts it only in parse errors,
// not in the range errors it raises for numbers too large for a double.
struct FailurePosition : nlohmann::json_sax<nlohmann::json> {
    size_t offset = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the parse with the position kept. Positions count from 1, so an offset
    // still at 0 means none was reported.
    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
        offset = position;
        return false;
    }
};

// The seconds of a sound descriptor {"length": s}; "length" left out is 0. Throws ResourceError.
double descriptorLength(const std::filesystem::path& file, const std::string& text) {
    const nlohmann::json j = parseResourceJson(file.string(), text);
    if (!j.is_object()) throw ResourceError(file.string() + ": a sound descriptor is a JSON object");
    const auto length = j.find("length");
    if (length == j.end()) return 0;
    // A value that is not a number becomes -1, so the one test below refuses it along with
    // negatives and infinities.
    const double seconds = length->is_number() ? length->get<double>() : -1;
    if (!(seconds >= 0 && std::isfinite(seconds)))
        throw ResourceError(file.string() + ": \"length\" is not a number of seconds from 0");
    return seconds;
}

// The same, a bad descriptor logged and nothing returned.
std::optional<double> readLength(const std::filesystem::path& file, const std::string& text) {
    try {
        return descriptorLength(file, text);
    } catch (const ResourceError& e) {
        Log::error(std::string("bad audio descriptor: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace

// Reads two hex digits per channel and scales them to 0..1: "#FF8000" gives 1, 128/255 (about
// 0.502) and 0, with alpha 1 because the short form has none.
Color parseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw std::invalid_argument("colour \"" + text + "\" is not #RRGGBB or #RRGGBBAA");
    auto channel = [&](size_t at) {
        const std::string hex = text.substr(at, 2);
        // Checked first because stoi alone would accept a sign or a leading space, as in "+F".
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            throw std::invalid_argument("colour \"" + text + "\" is not hexadecimal");
        return std::stoi(hex, nullptr, 16) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

// Counts lines and columns from 1 up to the offset, which counts from 0. In "{\n  x" offset 4
// gives 2:3. Columns are bytes, not characters, and an offset past the end gives the position
// after the last byte.
std::string describeOffset(const std::string& file, const std::string& text, size_t byteOffset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byteOffset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return file + ":" + std::to_string(line) + ":" + std::to_string(column);
}

nlohmann::json parseResourceJson(const std::string& file, const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1 and describeOffset from 0; a byte of 0 stays 0 rather
        // than wrapping around.
        throw ResourceError(describeOffset(file, text, e.byte ? e.byte - 1 : 0) +
                            ": not valid JSON: " + e.what());
    } catch (const nlohmann::json::exception& e) {
        // Parses a second time only to learn the place; the message still comes from the first
        // exception.
        FailurePosition where;
        nlohmann::json::sax_parse(text, &where);
        throw ResourceError(describeOffset(file, text, where.offset ? where.offset - 1 : 0) +
                            ": not valid JSON: " + e.what());
    }
}

Resources::Resources(std::filesystem::path root) : rootDir(std::move(root)) {
    // The first instance made becomes the current one; a later one leaves it in place.
    if (!g_current) g_current = this;
}

Resources::~Resources() {
    // Only the current instance clears the pointer, so destroying another leaves `current`
    // working.
    if (g_current == this) g_current = nullptr;
}

Resources& Resources::current() {
    if (!g_current) throw std::logic_error("no resources: create an engine::Engine first");
    return *g_current;
}

bool Resources::exists() {
    return g_current != nullptr;
}

// Folders outrank extensions: an overlay's "Level.txt" hides the root's "Level.json". Within one
// folder the exact name wins, then the extensions in the order listed.
std::optional<std::filesystem::path> Resources::locate(std::string_view path) const {
    if (!safeLogicalPath(path)) return std::nullopt;
    for (const auto& dir : searchRoots()) {
        const std::filesystem::path base = dir / std::string(path);
        for (const char* ext : {"", ".json", ".txt", ".tsv"}) {
            std::filesystem::path candidate = base;
            candidate += ext;
            // With an error code, a check that fails counts as no file instead of throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

// The overlay added last comes first and the root comes last, so a later overlay hides files of an
// earlier one.
std::vector<std::filesystem::path> Resources::searchRoots() const {
    std::vector<std::filesystem::path> dirs(overlays.rbegin(), overlays.rend());
    dirs.push_back(rootDir);
    return dirs;
}

void Resources::addOverlay(std::filesystem::path dir) {
    overlays.push_back(std::move(dir));
    // Cached templates and atlases may come from files the new folder now hides.
    clearCache();
}

std::optional<std::string> Resources::text(std::string_view path) const {
    auto file = locate(path);
    if (!file) return std::nullopt;
    return Files::read(*file);
}

Task<std::optional<std::string>> Resources::textAsync(std::string path) {
    // The file is read before the wait, so the result does not see a change made during it.
    auto result = text(path);
    co_await nextFrame();
    co_return result;
}

std::shared_ptr<Template> Resources::parseTemplate(std::string_view path) {
    auto file = locate(path);
    const std::string shown = std::string(path) + ".json";
    if (!file) throw ResourceError(shown + ": template not found");
    auto content = Files::read(*file);
    if (!content) throw ResourceError(shown + ": cannot be read");
    auto tpl = std::make_shared<Template>();
    tpl->path = std::string(path);
    // The label joins the logical path with the extension really found, so errors show
    // "UI/DemoUI.json" and not a full disk path.
    tpl->file = std::string(path) + file->extension().string();
    tpl->root = parseResourceJson(tpl->file, *content);
    return tpl;
}

// A template enters the cache only after its check, and so after its prefabs' checks; one that
// fails is read again on the next call.
std::shared_ptr<const Template> Resources::loadTemplate(std::string_view path) {
    if (auto it = templates.find(path); it != templates.end()) return it->second;
    // If A uses B and B uses A, the list holds A, B when A is asked for again, and that request
    // throws. Two uses of one prefab side by side are fine, as the first has left the list by
    // then.
    if (std::find(loading.begin(), loading.end(), path) != loading.end())
        throw ResourceError(std::string(path) + ".json: prefab refers to itself");
    auto tpl = parseTemplate(path);
    loading.emplace_back(path);
    try {
        validateTemplate(*tpl, *this);
    } catch (...) {
        // Without this, a failed template would stay listed and the next attempt would report a
        // cycle that is not there.
        loading.pop_back();
        throw;
    }
    loading.pop_back();
    templates.emplace(std::string(path), tpl);
    return tpl;
}

Node* Resources::instantiate(std::string_view path, Node* parent) {
    // Holding the pointer here keeps the template alive through the build even if the cache is
    // cleared meanwhile.
    auto tpl = loadTemplate(path);
    return engine::instantiate(*tpl, parent, *this);
}

void Resources::buildScene(const std::string& name) {
    auto tpl = loadTemplate("Scenes/" + name);
    const auto& roots = tpl->root.at("roots");
    for (size_t i = 0; i < roots.size(); ++i) {
        // Each root is built as a small template of its own, with its place added to the file
        // label, so an error still tells which root it came from. One root is activated before the
        // next is built.
        Template one{tpl->path, tpl->file + " /roots/" + std::to_string(i), roots[i]};
        engine::instantiate(one, nullptr, *this);
    }
}

// A broken atlas is cached as null, so it is parsed and logged once. A missing one is not cached:
// each call looks for the file again, but the warning comes once until clearCache.
std::shared_ptr<const SpriteAtlas> Resources::atlas(const std::string& name) {
    if (auto it = atlases.find(name); it != atlases.end()) return it->second;
    auto content = text("Textures/" + name);
    std::shared_ptr<SpriteAtlas> out;
    if (!content) {
        if (!reportedMissing[name]) Log::warning("sprite atlas Textures/" + name + " not found");
        reportedMissing[name] = true;
        return nullptr;
    }
    try {
        auto j = nlohmann::json::parse(*content);
        out = std::make_shared<SpriteAtlas>();
        out->name = name;
        for (auto& [key, v] : j.at("sprites").items()) {
            SpriteDef d;
            d.name = key;
            // Without a "shape", a sprite with a "file" is a picture and one without is a box; an
            // unknown shape also falls back to a box.
            const std::string kind = v.value("shape", v.contains("file") ? "png" : "box");
            if (kind == "png")
                d.kind = SpriteDef::Kind::Png;
            else if (kind == "rounded")
                d.kind = SpriteDef::Kind::Rounded;
            else if (kind == "circle")
                d.kind = SpriteDef::Kind::Circle;
            else if (kind == "glyph")
                d.kind = SpriteDef::Kind::Glyph;
            else
                d.kind = SpriteDef::Kind::Box;
            d.file = v.value("file", "");
            if (v.contains("color")) d.color = parseColor(v.at("color").get<std::string>());
            d.radius = v.value("radius", 0.0f);
            d.glyph = v.value("glyph", "");
            if (v.contains("glyphColor")) d.glyphColor = parseColor(v.at("glyphColor").get<std::string>());
            if (v.contains("outline")) d.outline = parseColor(v.at("outline").get<std::string>());
            d.outlineWidth = v.value("outlineWidth", 0.0f);
            if (v.contains("gradient")) d.gradient = parseColor(v.at("gradient").get<std::string>());
            d.glyphScale = v.value("glyphScale", d.glyphScale);
            if (v.contains("size"))
                d.size = {v.at("size").at(0).get<float>(), v.at("size").at(1).get<float>()};
            out->sprites.emplace(key, std::move(d));
        }
    } catch (const std::exception& e) {
        // One bad sprite refuses the whole atlas, since the partly filled set is dropped here.
        Log::error("Textures/" + name + ".json: bad sprite atlas: " + e.what());
        out = nullptr;
    }
    atlases.emplace(name, out);
    return out;
}

const SpriteDef* Resources::sprite(std::string_view atlasAndSprite) {
    // Splits at the last slash, so atlas names may contain slashes: "UI/Icons/star" is sprite
    // "star" of atlas "UI/Icons".
    const size_t slash = atlasAndSprite.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    if (atlasAndSprite.substr(0, slash) == RuntimeSprites::Atlas)
        return RuntimeSprites::find(std::string(atlasAndSprite.substr(slash + 1)));
    // The result points into the atlas, so it lasts as long as the cache or another holder keeps
    // that atlas.
    auto a = atlas(std::string(atlasAndSprite.substr(0, slash)));
    return a ? a->find(std::string(atlasAndSprite.substr(slash + 1))) : nullptr;
}

// First picks the folder, then builds the clip from that folder alone: an overlay holding only
// "click.json" hides the root's "click.wav" and gives a clip with a length and no file. In one
// folder a .wav is preferred to an .ogg. A path that matches nothing gives null.
std::shared_ptr<const AudioClip> Resources::audioClip(std::string_view path) {
    if (!safeLogicalPath(path)) return nullptr;
    std::filesystem::path base = rootDir / std::string(path);
    for (const auto& dir : searchRoots()) {
        std::error_code ec;
        for (const char* ext : {".wav", ".ogg", ".json"}) {
            std::filesystem::path f = dir / std::string(path);
            f += ext;
            if (std::filesystem::is_regular_file(f, ec)) {
                base = dir / std::string(path);
                goto found;
            }
        }
    }
found:
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    clip->name = base.filename().string();
    std::error_code ec;
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path f = base;
        f += ext;
        if (!std::filesystem::is_regular_file(f, ec)) continue;
        clip->file = f;
        if (std::string(ext) == ".wav") {
            if (auto data = Files::read(f)) clip->length = wavLength(*data);
        } else {
            // An .ogg takes its length from the descriptor beside it, as only WAV headers are read
            // here.
            std::filesystem::path meta = base;
            meta += ".json";
            // The sound plays without its descriptor; only its length is then unknown.
            if (auto m = Files::read(meta)) clip->length = readLength(meta, *m).value_or(0);
        }
        return clip;
    }
    std::filesystem::path meta = base;
    meta += ".json";
    if (auto m = Files::read(meta)) {
        const auto length = readLength(meta, *m);
        // With no sound file the length is all the clip has, so a bad descriptor leaves nothing to
        // return.
        if (!length) return nullptr;
        clip->length = *length;
        return clip;
    }
    return nullptr;
}

// Holders of shared pointers keep their copies. `loading` is left alone because it belongs to
// checks in progress, not to the cache.
void Resources::clearCache() {
    templates.clear();
    atlases.clear();
    reportedMissing.clear();
}

}  // namespace engine
