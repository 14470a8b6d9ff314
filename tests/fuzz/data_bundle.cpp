// A cloud-save bundle applied to the records. A bundle that does not read throws before any
// record changes (bad JSON, a member of the wrong type or range); one that was applied must
// give a bundle that applies again to the same records, or a restore would lose progress.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include "analytics/FirebaseLocalData.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/data/DataMng.h"
#include "tests/fuzz/support/FuzzWorld.h"

namespace {

using namespace Quorrel;

/// Whether the bundle was applied; false for the errors a restore reports to the player.
bool apply(const std::string& bundle) {
    try {
        DataMng::Instance().SetAllData(bundle);
        return true;
    } catch (const Vastrel::Data::JsonFieldError&) {
    } catch (const Vastrel::Data::Json::exception&) {
    } catch (const std::invalid_argument&) {
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::world();
    if (apply(std::string(reinterpret_cast<const char*>(data), size))) {
        const std::string applied = DataMng::Instance().GetAllData();
        try {
            DataMng::Instance().SetAllData(applied);
        } catch (const std::exception& e) {
            fuzzing::fail(std::string("the bundle of applied records does not apply again: ") + e.what() +
                          "\n" + applied);
        }
        const std::string again = DataMng::Instance().GetAllData();
        if (again != applied)
            fuzzing::fail("applying the records' own bundle changed them:\n" + applied + "\n" + again);
    }
    DataMng::ResetForTest();
    FirebaseLocalData::Instance() = FirebaseLocalData();
    RemoteConfigClient::LocalData = RemoteConfigClient::RemoteConfigLocalData();
    fuzzing::clearDataFolder();
    return 0;
}
