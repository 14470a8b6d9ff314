/*
 * Keeps the current promotion server in a shared slot, where a simulation notes each user id,
 * counts fetches and answers them through a task that waits for the next frame.
 */
#include "sdk/crosspromo/PromotionServer.h"

#include "engine/core/Wait.h"

namespace sdk {
namespace {

std::shared_ptr<PromotionServer>& slot() {
    static std::shared_ptr<PromotionServer> server = std::make_shared<PromotionServerSimulation>();
    return server;
}

engine::Task<bool> answerNextFrame(bool answer) {
    auto frame = engine::nextFrame();
    co_await frame;
    co_return answer;
}

}  // namespace

PromotionServer& PromotionServer::current() {
    return *slot();
}

void PromotionServer::setCurrent(std::shared_ptr<PromotionServer> server) {
    slot() = server ? std::move(server) : std::make_shared<PromotionServerSimulation>();
}

std::shared_ptr<PromotionServerSimulation> PromotionServerSimulation::install() {
    auto simulation = std::make_shared<PromotionServerSimulation>();
    setCurrent(simulation);
    return simulation;
}

void PromotionServerSimulation::init(std::string userId, std::string /*appName*/) {
    // The app name is dropped; repeated starts by one user each add an entry.
    inits.push_back(std::move(userId));
}

engine::Task<bool> PromotionServerSimulation::fetchServerInfo() {
    ++fetches;
    // The control is read now, so it must be set before the fetch, not while the answer is
    // pending.
    return answerNextFrame(control.serverInfoArrives);
}

}  // namespace sdk
