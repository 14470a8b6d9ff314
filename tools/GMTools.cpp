/*
 * Runs a debug tool on a scene node that outlives scene changes. Once StartGM has made the node,
 * update polls input each frame through handleKeys, which flips isOpenDebug and runs at most one
 * key command. The text fields cash, level and removeAd are filled from the player data by
 * GetAllData and parsed back into it by SaveData. The two tasks that send scores through
 * GameNetwork first ask ServerIsLoopback and send nothing when it refuses.
 */
#include "tools/GMTools.h"

#include <charconv>
#include <cstdio>

#include "board/view/TileRegion.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Input.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "online/GameNetwork.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(GMTools);

namespace {

// Null until StartGM has made the component, and again once that component is destroyed.
GMTools* current = nullptr;

void logResult(const std::string& playerId, const std::optional<UpdateScoreResult>& result) {
    if (!result) return;
    engine::Log::info("playerId:" + playerId + " groupId:" + std::to_string(result->groupId) +
                      " myRank:" + std::to_string(result->myRank));
}

}  // namespace

// Takes the whole text or nothing: "12a", " 12" and numbers too large for int return false and
// leave value as it was.
bool ParseWholeNumber(std::string_view text, int& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus but no plus, so one plus is skipped here and "+7" gives 7.
    // In "+-7" the plus stays, which makes the parse fail.
    if (*first == '+' && text.size() > 1 && text[1] != '-') ++first;
    int parsed = 0;
    const auto [end, ec] = std::from_chars(first, last, parsed);
    if (ec != std::errc() || end != last || first == last) return false;
    value = parsed;
    return true;
}

void GMTools::StartGM() {
    if (!Vastrel::AppConfig::debugMode) return;
    auto& scenes = engine::SceneManager::current();
    // A root node of this name means the tool is already running, so a repeated start adds no
    // second one.
    if (scenes.findRoot("GMTools")) return;
    engine::Node* node = engine::Node::create("GMTools");
    current = node->add<GMTools>();
    scenes.dontDestroyOnLoad(node);
}

GMTools* GMTools::Current() {
    return current;
}

void GMTools::onDestroy() {
    // The check keeps a newer instance registered when an older one is destroyed after it.
    if (current == this) current = nullptr;
}

void GMTools::update() {
    if (!Vastrel::AppConfig::debugMode) return;
    handleKeys();
}

void GMTools::handleKeys() {
    using engine::Input;
    const int touches = Input::touchCount();
    // Only the step up to five touches flips the flag: 4 then 5 does, while 5 held or 5 then 6
    // does not.
    if (touches >= 5 && lastTouches < 5) isOpenDebug = !isOpenDebug;
    lastTouches = touches;
    // Letters typed into a field must not fire commands. The touch count above is already stored,
    // so the five-finger switch keeps working meanwhile.
    if (isTyping) return;
    if (Input::getKeyUp('g')) isOpenDebug = !isOpenDebug;
    if (!isOpenDebug || Input::getKeyUp('m')) return;

    // The list order is the priority: when D and E are released in the same frame, D runs and the
    // return after the switch drops E.
    for (const char key : {'d', 'e', 'q', 'w', 'f', 'h', 'u', 't', 'a', 's'}) {
        if (!Input::getKeyUp(key)) continue;
        switch (key) {
            case 'd':
                engine::Log::info("GMTools: \"DCGameUI\" has no screen; D opens nothing (day " + TodayKey() +
                                  ")");
                break;
            case 'e':
                UIHelp::Open(UIName::RewardInfoUI);
                break;
            case 'q':
                UIHelp::Open(UIName::GuideUI);
                break;
            case 'w':
                UIHelp::Close(UIName::GuideUI);
                break;
            case 'f':
                FinishLevel().detach("GMTools.FinishLevel");
                break;
            case 'h':
                aiAutoPlayer->Play();
                break;
            case 'u':
                aiAutoPlayer->Cancel();
                break;
            case 't':
                AIAutoPlayer::Test(aiAutoPlayer);
                break;
            case 'a':
                TileRegion::PrintAnalysis();
                break;
            case 's':
                AddActivityScore();
                break;
        }
        return;
    }
}

void GMTools::GetAllData() {
    const auto& player = DataMng::Instance().PlayerData;
    cash = std::to_string(player.Cash);
    level = std::to_string(player.Level);
    removeAd = player.IsRemoveAd() ? "1" : "0";
}

// Puts the stored value back into a field that does not parse, such as level "abc". The cash field
// is left alone because SaveData has already parsed it.
void GMTools::FixFields() {
    const auto& player = DataMng::Instance().PlayerData;
    int ignored = 0;
    if (!ParseWholeNumber(level, ignored)) level = std::to_string(player.Level);
    if (!ParseWholeNumber(removeAd, ignored)) removeAd = player.IsRemoveAd() ? "1" : "0";
}

void GMTools::SaveData() {
    int coins = 0;
    // Bad cash text ends the save before any field or player data has changed.
    if (!ParseWholeNumber(cash, coins)) return;
    FixFields();
    int newLevel = 0;
    int noAds = 0;
    // FixFields has made both texts parse, so the results need no check.
    ParseWholeNumber(level, newLevel);
    ParseWholeNumber(removeAd, noAds);
    auto& player = DataMng::Instance().PlayerData;
    player.Cash = coins;
    UIHelp::UpdateLogicCashToDisplay();
    player.Level = newLevel;
    player.SetIsRemoveAd(noAds > 0);
    FinishLevel().detach("GMTools.FinishLevel");
    // Saving comes after all three values are set, so they are written together.
    player.Save();
}

void GMTools::PressPlayerScores() {
    int num = 0;
    // Empty, malformed, zero or negative input does nothing.
    if (ParseWholeNumber(playerNum, num) && num > 0)
        AddAndOtherUpdateScore(num).detach("GMTools.AddAndOtherUpdateScore");
}

void GMTools::PressMyScore() {
    int score = 0;
    if (ParseWholeNumber(scoreNum, score) && score > 0)
        AddAndUpdateMyScore(score).detach("GMTools.AddAndUpdateMyScore");
}

void GMTools::AddActivityScore() {
    auto& logics = LogicMng::Instance();
    logics.RankLogic.AddRankScore(1);
    logics.RedUzavLogic.gameGetScore(3);
    logics.RedUzavLogic.UpdateGameScoreAdd();
    logics.VadEridLogic.UpdateGameScoreAdd();
}

// Sends num scores one at a time, each under a fresh id and awaited before the next. The first
// exception ends the run, and scores sent before it are not taken back.
engine::Task<void> GMTools::AddAndOtherUpdateScore(int num) {
    if (!ServerIsLoopback("AddAndOtherUpdateScore")) co_return;
    // Read once before the first wait, so the whole batch carries the same value even if the rank
    // data changes meanwhile.
    const int times = DataMng::Instance().RankData.Times;
    for (int i = 1; i <= num; ++i) {
        const std::string id = Vastrel::Util::GenUUID();
        const int score = engine::UnseededRandom::range(1, 200);
        try {
            logResult(id, co_await GameNetwork::Instance().UpdateScore(id, times, score));
        } catch (const std::exception& e) {
            engine::Log::error(std::string("GameNetwork-AddAndOtherUpdateScore Error: ") + e.what());
            co_return;
        }
    }
}

engine::Task<void> GMTools::AddAndUpdateMyScore(int score) {
    auto& data = DataMng::Instance();
    // The local score is set and saved before the server check, so it changes even when sending is
    // refused or fails.
    data.RankData.Score = score;
    data.RankData.Save();
    if (!ServerIsLoopback("AddAndUpdateMyScore")) co_return;
    const std::string id = data.PlayerData.Id();
    try {
        logResult(id, co_await GameNetwork::Instance().UpdateScore(id, data.RankData.Times, score));
    } catch (const std::exception& e) {
        engine::Log::error(std::string("GameNetwork-AddAndUpdateMyScore Error: ") + e.what());
    }
}

engine::Task<void> GMTools::FinishLevel() {
    co_return;
}

// Peels the text down to its host: scheme, then path, then user part, then port. "localhost:80/x"
// becomes "localhost:80" and then "localhost".
bool GMTools::IsLoopbackUrl(std::string_view url) {
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
    // The path has to go before the search for '@', or "example/@localhost" would pass as
    // localhost.
    url = url.substr(0, url.find_first_of("/?#"));
    if (const auto at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
    std::string_view host;
    if (!url.empty() && url.front() == '[') {
        // A bracketed IPv6 host contains colons itself, so it ends at the bracket and not at the
        // first colon; without a closing bracket the answer is false.
        const auto close = url.find(']');
        if (close == std::string_view::npos) return false;
        host = url.substr(1, close - 1);
    } else {
        host = url.substr(0, url.find(':'));
    }
    if (host == "localhost" || host == "::1") return true;
    unsigned a = 0, b = 0, c = 0, d = 0;
    char tail = 0;
    const std::string h(host);
    // Exactly four conversions must succeed. A fifth means text follows the last number, so a host
    // name that merely begins like a loopback address is turned down.
    return std::sscanf(h.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) == 4 && a == 127 && b < 256 &&
           c < 256 && d < 256;
}

bool GMTools::ServerIsLoopback(std::string_view what) {
    // Checks the address configured for the current mode, test or product; `what` names the
    // refused caller in the log.
    const std::string url = Vastrel::AppConfig::debugMode ? Vastrel::AppConfig::ServerUrl::Test()
                                                          : Vastrel::AppConfig::ServerUrl::Product();
    if (IsLoopbackUrl(url)) return true;
    engine::Log::warning("GMTools: " + std::string(what) +
                         " refused: made-up players go only to a loopback game server, not " + url);
    return false;
}

std::string GMTools::TodayKey() {
    // Year first and zero-padded, so text order is also day order.
    return Vastrel::DateTimeUtil::Now().ToString("yyyyMMdd");
}

}  // namespace Quorrel
