#include "foundation/config/RemoteConfigParam.h"

#include "foundation/config/RemoteConfigClient.h"

namespace Quorrel {
namespace {

const Vastrel::Data::Json* delivered(std::string_view key) {
    if (!RemoteConfigClient::IsFetchValueOK) return nullptr;
    const auto& values = RemoteConfigClient::Values;
    const auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

// A delivered value of another type reads as the service's own fallback: 0, false or "".
int RemoteConfigParam::GetInt(std::string_view key, int defaultValue) {
    const auto* j = delivered(key);
    return j ? (j->is_number() ? j->get<int>() : 0) : defaultValue;
}

int64_t RemoteConfigParam::GetLong(std::string_view key, int64_t defaultValue) {
    const auto* j = delivered(key);
    return j ? (j->is_number() ? j->get<int64_t>() : 0) : defaultValue;
}

bool RemoteConfigParam::GetBool(std::string_view key, bool defaultValue) {
    const auto* j = delivered(key);
    return j ? (j->is_boolean() && j->get<bool>()) : defaultValue;
}

float RemoteConfigParam::GetFloat(std::string_view key, float defaultValue) {
    const auto* j = delivered(key);
    return j ? (j->is_number() ? j->get<float>() : 0.0f) : defaultValue;
}

std::string RemoteConfigParam::GetString(std::string_view key, std::string defaultValue) {
    const auto* j = delivered(key);
    return j ? (j->is_string() ? j->get<std::string>() : std::string()) : defaultValue;
}

}  // namespace Quorrel
