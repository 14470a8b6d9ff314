/*
 * Holds the one StorePage service of the process and names the review error codes. The slot is
 * filled with a simulation on first use and never holds null.
 */
#include "sdk/storepage/StorePage.h"

#include "sdk/storepage/StorePageSimulation.h"

namespace sdk {
namespace {

std::shared_ptr<StorePage>& slot() {
    static std::shared_ptr<StorePage> service = std::make_shared<StorePageSimulation>();
    return service;
}

}  // namespace

const char* toString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InternalError:
            return "InternalError";
        case ReviewErrorCode::ErrorCodeUnspecified:
            break;
    }
    return "ErrorCodeUnspecified";
}

StorePage& StorePage::current() {
    return *slot();
}

void StorePage::setCurrent(std::shared_ptr<StorePage> service) {
    // current() hands out a plain reference, so one kept from before this call stays valid only
    // while someone else owns the old service.
    slot() = service ? std::move(service) : std::make_shared<StorePageSimulation>();
}

}  // namespace sdk
