#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
}

namespace Quorrel {

class CrossPromotion;

/// A loaded creative: the run-time sprites of its frames and their size, from which every
/// block gets a fresh instance.
struct CreativeTemplate {
    std::vector<std::string> frames;
    engine::Vec2 size;
};

/// Turns a downloaded creative file into a fresh on-screen object, reading each file at most
/// once per process. A file that fails its first load is remembered, so requests for it (the
/// waiting ones included) get nothing from then on instead of waiting for ever.
class AdLoader {
  public:
    explicit AdLoader(CrossPromotion* crossPromotion) : crossPromotion(crossPromotion) {}

    /// A new root node showing the creative (an `Image` and its frame player), or null when
    /// the file is missing or unusable.
    engine::Task<engine::Ref<engine::Node>> LoadAd(std::string adName);

    CrossPromotion* crossPromotion;
    std::map<std::string, CreativeTemplate> adName2GameObj;
    std::set<std::string> loadingAdNames;
    std::set<std::string> failedAdNames;

  private:
    static engine::Ref<engine::Node> Instantiate(const std::string& adName, const CreativeTemplate& creative);
    /// Reads and checks the file, then makes its frames run-time sprites.
    static std::optional<CreativeTemplate> Load(const std::string& adName, const std::string& file);
};

}  // namespace Quorrel
