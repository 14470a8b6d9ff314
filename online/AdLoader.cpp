/*
 * Turns promoted images from the local cache into nodes ready for display. `LoadAd` first waits
 * out a running load of the same name, then answers from the kept template or the remembered
 * failure, and only then goes to the disk. `Load` checks the bytes and registers one sprite per
 * frame, and `Instantiate` builds a new node from the template. A started load must end in either
 * the loaded or the failed collection, because waiting calls resume only on those.
 */
#include "online/AdLoader.h"

#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/platform/Files.h"
#include "engine/res/RuntimeSprites.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "online/CreativeImage.h"
#include "online/CreativePlayer.h"
#include "online/CrossPromotion.h"

namespace Quorrel {

engine::Task<engine::Ref<engine::Node>> AdLoader::LoadAd(std::string adName) {
    AdLoader* self = this;  // the loader lives as long as the process-wide client
    if (self->loadingAdNames.count(adName)) {
        std::function<bool()> settled = [self, adName] {
            return self->adName2GameObj.count(adName) > 0 || self->failedAdNames.count(adName) > 0;
        };
        co_await engine::waitUntil(std::move(settled));
    }
    if (const auto it = self->adName2GameObj.find(adName); it != self->adName2GameObj.end())
        co_return Instantiate(adName, it->second);
    if (self->failedAdNames.count(adName)) co_return nullptr;

    const auto file = engine::Files::safeJoin(self->crossPromotion->config.LocalPathName(), adName);
    std::error_code ec;
    // A missing file is not remembered as failed, so a request made after its download can still
    // load it.
    if (!file || !std::filesystem::is_regular_file(*file, ec)) co_return nullptr;

    // Marked before the first suspension, so a second request in the same frame waits instead of
    // reading the file again.
    self->loadingAdNames.insert(adName);
    // The load finishes on a later frame, as a background load would.
    co_await engine::nextFrame();
    std::optional<CreativeTemplate> loaded = Load(adName, file->string());
    self->loadingAdNames.erase(adName);
    if (!loaded) {
        self->failedAdNames.insert(adName);
        co_return nullptr;
    }
    const CreativeTemplate& kept = self->adName2GameObj[adName] = std::move(*loaded);
    co_return Instantiate(adName, kept);
}

std::optional<CreativeTemplate> AdLoader::Load(const std::string& adName, const std::string& file) {
    const auto bytes = engine::Files::read(file);
    // This text survives only when the read fails, since `Check` is then skipped.
    std::string problem = "the file cannot be read";
    const auto image = bytes ? CreativeImage::Check(*bytes, &problem) : std::nullopt;
    if (!image) {
        engine::Log::warning("CrossPromotion AdLoader cannot use " + adName + ": " + problem);
        return std::nullopt;
    }
    CreativeTemplate creative;
    creative.size = {static_cast<float>(image->frameWidth()), static_cast<float>(image->height)};
    // The frames lie side by side across the image: with 4 frames the share is 0.25, and frame 2
    // starts at 0.5 with a width of 0.25.
    const float share = 1.0f / static_cast<float>(image->frames);
    for (int i = 0; i < image->frames; ++i) {
        const std::string name = "promo." + adName + "." + std::to_string(i);
        engine::RuntimeSprites::add(name, file, creative.size, {share * static_cast<float>(i), 0, share, 1});
        creative.frames.push_back(std::string(engine::RuntimeSprites::Atlas) + "/" + name);
    }
    return creative;
}

engine::Ref<engine::Node> AdLoader::Instantiate(const std::string& adName, const CreativeTemplate& creative) {
    engine::Node* node = engine::Node::create(adName);
    node->setSizeDelta(creative.size);
    auto* image = node->add<engine::Image>();
    // `front()` needs a template with at least one frame.
    image->sprite = creative.frames.front();
    // The picture must not take the taps meant for the block's button.
    image->raycastTarget = false;
    auto* player = node->add<CreativePlayer>();
    player->frames = creative.frames;
    player->framesPerSecond = CreativeImage::FramesPerSecond;
    return node;
}

}  // namespace Quorrel
