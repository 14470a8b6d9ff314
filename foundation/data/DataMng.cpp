#include "foundation/data/DataMng.h"

#include <stdexcept>
#include <tuple>

#include "analytics/FirebaseLocalData.h"
#include "foundation/config/RemoteConfigClient.h"

namespace Quorrel {
namespace {

using Vastrel::Data::Json;
using Vastrel::Data::JsonFieldError;
using Vastrel::Data::JsonMapper;
using Vastrel::Data::Storage;

std::unique_ptr<DataMng>& holder() {
    static std::unique_ptr<DataMng> instance;
    return instance;
}

// The bundle's records in their fixed order; the last two live with their owners.
auto bundleRecords(DataMng& m) {
    return std::tie(m.PlayerData, m.OtherData, m.DCData, m.IAPData, m.SettingData, m.StatData, m.RankData,
                    m.AvatarData, FirebaseLocalData::Instance(), RemoteConfigClient::LocalData);
}

// Reads a bundle member into a record made by its constructor; the setters stay silent when
// `silent`, as they do while a file loads.
template <class T>
T readMember(const Json& member, const std::string& name, bool silent) {
    T fresh{};
    if (silent) Storage::LoadingName = name;
    try {
        JsonMapper::ReadInto(member, fresh);
    } catch (const JsonFieldError& e) {
        Storage::LoadingName.clear();
        throw JsonFieldError(name + "." + e.member, std::string(e.what()));
    } catch (...) {
        Storage::LoadingName.clear();
        throw;
    }
    Storage::LoadingName.clear();
    return fresh;
}

}  // namespace

DataMng& DataMng::Instance() {
    auto& instance = holder();
    if (!instance) {
        instance.reset(new DataMng());
        instance->LoadAll();
    }
    return *instance;
}

void DataMng::ResetForTest() {
    holder().reset();
}

void DataMng::LoadAll() {
    Load(PlayerData);
    Load(OtherData);
    Load(DCData);
    Load(IAPData);
    Load(SettingData);
    Load(StatData);
    Load(LevelStatData);
    Load(LevelDiffData);
    Load(RankData);
    Load(AvatarData);
}

std::string DataMng::GetAllData() {
    Json bundle = Json::object();
    std::apply([&](auto&... record) { ((bundle[record.GetName()] = record.GetJObject()), ...); },
               bundleRecords(*this));
    return JsonMapper::Dump(bundle);
}

void DataMng::SetAllData(const std::string& content) {
    const Json bundle = Json::parse(content);
    if (!bundle.is_object()) throw std::invalid_argument("a cloud bundle must be a JSON object");
    auto records = bundleRecords(*this);
    // First pass: prove that every member reads, touching nothing.
    std::apply(
        [&](auto&... record) {
            auto check = [&](auto& r) {
                using T = std::decay_t<decltype(r)>;
                const std::string name = r.GetName();
                if (const auto it = bundle.find(name); it != bundle.end())
                    (void)readMember<T>(*it, name, true);
            };
            (check(record), ...);
        },
        records);
    // Second pass: replace and save; the setters report the values they receive.
    std::apply(
        [&](auto&... record) {
            auto apply = [&](auto& r) {
                using T = std::decay_t<decltype(r)>;
                const std::string name = r.GetName();
                if (const auto it = bundle.find(name); it != bundle.end()) {
                    r = readMember<T>(*it, name, false);
                    r.Save();
                }
            };
            (apply(record), ...);
        },
        records);
}

}  // namespace Quorrel
