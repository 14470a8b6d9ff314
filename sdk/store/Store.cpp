/*
 * Keeps the process-wide store, a local simulation until replaced, and implements that
 * simulation's recording of registrations and restores.
 */
#include "sdk/store/Store.h"

#include "engine/core/Wait.h"

namespace sdk {
namespace {

std::shared_ptr<Store>& slot() {
    static std::shared_ptr<Store> store = std::make_shared<StoreSimulation>();
    return store;
}

// Takes the answer by value, so changing the controls while the frame passes does not alter a
// restore already asked for.
engine::Task<bool> answerNextFrame(bool answer) {
    auto frame = engine::nextFrame();
    co_await frame;
    co_return answer;
}

}  // namespace

Store& Store::current() {
    return *slot();
}

void Store::setCurrent(std::shared_ptr<Store> store) {
    slot() = store ? std::move(store) : std::make_shared<StoreSimulation>();
}

std::shared_ptr<StoreSimulation> StoreSimulation::install() {
    auto simulation = std::make_shared<StoreSimulation>();
    setCurrent(simulation);
    return simulation;
}

void StoreSimulation::initProducts(std::vector<std::string> productIds) {
    registrations.push_back(std::move(productIds));
}

// Not a coroutine itself: the restore is counted at the call, even if the returned task is never
// awaited.
engine::Task<bool> StoreSimulation::restore() {
    ++restores;
    return answerNextFrame(control.restoreSucceeds);
}

}  // namespace sdk
