// Feeds bytes through the promotion server's reply readers: the first byte picks the route,
// the rest is the decrypted reply. Only the errors the client meets there as failed updates
// are caught; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/data/JsonMapper.h"
#include "online/CrossPromotionNetwork.h"
#include "online/GameNetwork.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (data[0] & 1) {
            for (const Quorrel::AdInfo& info :
                 Quorrel::CrossPromotionNetwork::ParseAdInfos(body, "/tmp/creatives")) {
                if (!Quorrel::CrossPromotionNetwork::IsSafeAdName(info.adName)) __builtin_trap();
            }
        } else {
            Quorrel::BasicInfo info = Quorrel::CrossPromotionNetwork::ParseBasicInfo(body);
            (void)Vastrel::Data::JsonMapper::ToText(info);
        }
    } catch (const nlohmann::json::exception&) {
    } catch (const Vastrel::Data::JsonFieldError&) {
    } catch (const Quorrel::GameNetworkError&) {
    } catch (const Quorrel::CrossPromotionError&) {
    }
    return 0;
}
