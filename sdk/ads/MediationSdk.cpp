/*
 * Keeps the process-wide current SDK in one static slot and turns ad info, errors and placements
 * into short texts. The slot starts with a local simulation, built on first use.
 */
#include "sdk/ads/MediationSdk.h"

#include <sstream>

#include "sdk/ads/MediationSimulation.h"

namespace sdk {
namespace {

std::shared_ptr<MediationSdk>& slot() {
    static std::shared_ptr<MediationSdk> sdk = std::make_shared<MediationSimulation>();
    return sdk;
}

}  // namespace

std::string MediationAdInfo::toString() const {
    std::ostringstream out;
    out << "{adNetwork: " << adNetwork << ", revenue: ";
    if (revenue)
        out << *revenue;
    else
        out << "null";
    out << ", adUnit: " << adUnit << "}";
    return out.str();
}

std::string MediationError::toString() const {
    return "{code: " + std::to_string(code) + ", description: " + description + "}";
}

std::string MediationPlacement::toString() const {
    return "{name: " + name + ", reward: " + rewardName + " x" + std::to_string(rewardAmount) + "}";
}

// The reference does not keep the SDK alive across setCurrent; hold the pointer from shared() for
// that.
MediationSdk& MediationSdk::current() {
    return *slot();
}

std::shared_ptr<MediationSdk> MediationSdk::shared() {
    return slot();
}

// Null is swapped for a new simulation so that current() can dereference the slot unchecked.
void MediationSdk::setCurrent(std::shared_ptr<MediationSdk> sdk) {
    slot() = sdk ? std::move(sdk) : std::make_shared<MediationSimulation>();
}

}  // namespace sdk
