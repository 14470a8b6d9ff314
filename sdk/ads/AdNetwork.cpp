/*
 * Holds the one ad network the game talks to, and a local simulation that notes each request at
 * once and answers it a frame later with the scripted result.
 */
#include "sdk/ads/AdNetwork.h"

#include "engine/core/Wait.h"

namespace sdk {
namespace {

// Built on first use, so there is a network before one is set.
std::shared_ptr<AdNetwork>& slot() {
    static std::shared_ptr<AdNetwork> network = std::make_shared<AdNetworkSimulation>();
    return network;
}

// The answer is copied when the show is requested, so changing the controls during the wait
// affects only later shows.
engine::Task<bool> answerNextFrame(bool answer) {
    auto frame = engine::nextFrame();
    co_await frame;
    co_return answer;
}

}  // namespace

AdNetwork& AdNetwork::current() {
    return *slot();
}

void AdNetwork::setCurrent(std::shared_ptr<AdNetwork> network) {
    slot() = network ? std::move(network) : std::make_shared<AdNetworkSimulation>();
}

std::shared_ptr<AdNetworkSimulation> AdNetworkSimulation::install() {
    auto simulation = std::make_shared<AdNetworkSimulation>();
    setCurrent(simulation);
    return simulation;
}

void AdNetworkSimulation::init(std::string playerId) {
    inits.push_back(std::move(playerId));
}

engine::Task<bool> AdNetworkSimulation::showInterstitial(std::string placement) {
    interstitials.push_back(std::move(placement));
    return answerNextFrame(control.interstitialShown);
}

engine::Task<bool> AdNetworkSimulation::showRewarded(std::string placement) {
    rewarded.push_back(std::move(placement));
    return answerNextFrame(control.rewardedEarned);
}

}  // namespace sdk
