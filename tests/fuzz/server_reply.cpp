// Feeds bytes through the game server's reply path: the first byte picks plain or cipher text
// and the answer type, the rest is the reply body. Only the errors the game meets there as
// failed requests are caught; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "foundation/data/CipherError.h"
#include "foundation/data/JsonMapper.h"
#include "foundation/data/SecurityUtil.h"
#include "online/GameNetwork.h"

namespace {

using Quorrel::GameNetwork;

const std::string& trafficKey() {
    static const std::string key = [] {
        engine::Settings::mergeFile(std::string(QUORREL_RESOURCES_DIR) + "/Settings/build.json");
        return engine::Settings::getString("keys.network");
    }();
    return key;
}

template <class Answer>
void read(const std::string& plain) {
    if (auto answer = GameNetwork::AnswerOf<Answer>(plain)) {
        // A read answer writes back as the caller would print it.
        (void)Vastrel::Data::JsonMapper::ToText(*answer);
    }
}

// One entry per answer type of the routes.
using Reader = void (*)(const std::string&);
const Reader kReaders[] = {
    &read<Quorrel::ActivityInfo>,
    &read<Quorrel::BothActivitiesInfo>,
    &read<Quorrel::UpdateScoreResult>,
    &read<std::vector<Quorrel::GroupPlayerRankInfo>>,
    &read<std::vector<Quorrel::ActivityInfo>>,
    &read<Quorrel::JoinInfo>,
    &read<std::vector<Quorrel::PlayerScore>>,
    &read<Quorrel::PlayerScoreRank>,
    &read<Quorrel::SyncSocialAllData>,
    &read<bool>,
};
constexpr size_t kReaderCount = sizeof kReaders / sizeof kReaders[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool encrypted = (data[0] & 1) != 0;
    const Reader reader = kReaders[(data[0] >> 1) % kReaderCount];
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const std::string plain = encrypted ? Vastrel::Data::SecurityUtil::Decrypt(body, trafficKey()) : body;
        reader(plain);
    } catch (const Vastrel::Data::CipherError&) {
    } catch (const nlohmann::json::exception&) {
    } catch (const Vastrel::Data::JsonFieldError&) {
    } catch (const Quorrel::GameNetworkError&) {
    }
    return 0;
}
