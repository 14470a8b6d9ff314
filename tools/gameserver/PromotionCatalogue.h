#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/gameserver/RouteTable.h"

namespace Quorrel::GameServer {

/// The local promotion server's routes over a demo catalogue of three games: each has its
/// store ids per build, one has two home creatives, one a home creative worth nothing, and
/// every game has a level-clear creative. The creative files come from a folder.
class PromotionCatalogue : public RouteTable {
  public:
    /// The address prefix of the creative files.
    static constexpr const char* FilePrefix = "/crosspromotion/blockad/android/";

    explicit PromotionCatalogue(std::filesystem::path creatives);

    bool hasRoute(const std::string& route) const override;
    std::vector<std::string> routeNames() const override;
    nlohmann::json answer(const std::string& route, const nlohmann::json& request,
                          std::int64_t nowMs) override;

    /// The bytes of a creative file for a GET of `path`, or nothing (404).
    std::optional<std::string> file(const std::string& path) const;
    /// The creatives named by the catalogue, in order.
    std::vector<std::string> adNames() const;

  private:
    std::filesystem::path folder;
};

}  // namespace Quorrel::GameServer
