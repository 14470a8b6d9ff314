/*
 * Turns each route of the game server into an asynchronous call on one shared transport. The plain
 * routes go through Ask, which sends the request and leaves the reply to ReadAnswer and AnswerOf;
 * these take out "result", read it as the route's type and check its time windows. Three
 * operations differ: Save returns the raw reply text and turns failures into "", SyncSave treats a
 * missing answer as an error, and UpdateScore wraps its single attempt in a second try.
 */
#include "online/GameNetwork.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"

namespace Quorrel {
namespace {

using Vastrel::Data::Json;
using Vastrel::Data::JsonMapper;

// Holds a pointer and not the client itself, so that ResetForTest can empty it and Instance can
// fill it again.
std::unique_ptr<GameNetwork>& holder() {
    static std::unique_ptr<GameNetwork> instance;
    return instance;
}

// Takes only the reply: the client may be gone by the time it comes.
template <class Answer>
engine::Task<std::optional<Answer>> ReadAnswer(engine::Task<std::string> sending) {
    const std::string reply = co_await sending;
    co_return GameNetwork::AnswerOf<Answer>(reply);
}

// Every route but "Save": its request object, its time-out and the type of its answer.
template <class Answer>
engine::Task<std::optional<Answer>> Ask(Vastrel::Network& network, const char* route, Json request,
                                        int timeout) {
    // Not a coroutine: Send is called at once, and the reference to the transport is not carried
    // into ReadAnswer, which waits with the task alone.
    return ReadAnswer<Answer>(network.Send(route, std::move(request), timeout));
}

// Catches the failures that arrive while the reply is awaited. The try block in Save cannot see
// those, since Save has returned by then.
engine::Task<std::string> ReplyOrEmpty(engine::Task<std::string> sending) {
    try {
        co_return co_await sending;
    } catch (const std::exception&) {
        co_return std::string();
    }
}

// Wraps a text already known in a task, so that Save can return it without being a coroutine
// itself.
engine::Task<std::string> Ready(std::string text) {
    co_return text;
}

// Scores are totals, so a score the server did take on a failed attempt is harmless.
engine::Task<std::optional<UpdateScoreResult>> TwoAttempts(std::string playerId, int times, int score) {
    for (int attemptsLeft = 2; attemptsLeft > 0;) {
        // Counting down before the attempt keeps the loop finite when the attempt throws: 2
        // becomes 1, then 0, which makes two attempts.
        --attemptsLeft;
        try {
            // The await must stay inside the try block, because a failed send shows up there. A
            // reply without a "result" counts as success and is returned as nothing, without a
            // second attempt.
            co_return co_await GameNetwork::Instance().InnerUpdateScore(playerId, times, score);
        } catch (const std::exception&) {
        }
    }
    // Reached only when both attempts threw; their own errors are replaced by this one.
    throw GameNetworkError("UpdateScore Failed");
}

}  // namespace

GameNetwork& GameNetwork::Instance() {
    auto& instance = holder();
    // The constructor is private, so std::make_unique could not call it. The check takes no lock
    // and relies on the main-thread rule.
    if (!instance) instance.reset(new GameNetwork());
    return *instance;
}

// Destroys the client, so a reference obtained from Instance earlier must not be used afterwards.
void GameNetwork::ResetForTest() {
    holder().reset();
}

GameNetwork::GameNetwork()
    : network(Vastrel::AppConfig::Keys::Network(),
              Vastrel::AppConfig::debugMode ? Vastrel::AppConfig::ServerUrl::Test()
                                            : Vastrel::AppConfig::ServerUrl::Product(),
              Vastrel::AppConfig::debugMode) {}

std::string GameNetwork::GetPlayerId() {
    return DataMng::Instance().PlayerData.Id();
}

Json GameNetwork::GetJExtraInfo() {
    Json extra = Json::object();
    extra["iapPlatform"] = Vastrel::Util::IapProviderName(Vastrel::Util::GetIapProvider());
    extra["version"] = Vastrel::AppConfig::Version;
    return extra;
}

// {} and {"result": null} give nothing, while {"result": false} and {"result": []} give a value.
// Callers can therefore tell a negative or empty answer from none.
std::optional<Json> GameNetwork::ResultOf(const std::string& reply) {
    const Json parsed = Json::parse(reply);
    if (!parsed.is_object()) throw GameNetworkError("the game server's reply is not a JSON object");
    const auto result = parsed.find("result");
    if (result == parsed.end() || result->is_null()) return std::nullopt;
    return *result;
}

// A window of zero length passes: with beginTime 100, an endTime of 100 is accepted and 99 throws.
// The path goes in front of the field name, so the error tells which window was wrong.
void GameNetwork::CheckWindows(const ActivityInfo& window, const std::string& path) {
    if (window.endTime < window.beginTime)
        throw Vastrel::Data::JsonFieldError(path + "endTime", "the window ends before its beginTime");
}

// A bad next window rejects the whole answer even when the current one is good; the error then
// names "nextActivity.endTime".
void GameNetwork::CheckWindows(const BothActivitiesInfo& both) {
    CheckWindows(both.currentActivity, "currentActivity.");
    CheckWindows(both.nextActivity, "nextActivity.");
}

// Stops at the first bad window, so one bad entry fails the whole list. For the second entry the
// error names "[1].endTime". An empty list passes.
void GameNetwork::CheckWindows(const std::vector<ActivityInfo>& windows) {
    for (size_t i = 0; i < windows.size(); ++i) CheckWindows(windows[i], "[" + std::to_string(i) + "].");
}

// JoinInfo carries its window as plain members, so a temporary ActivityInfo is built from them to
// apply the same rule.
void GameNetwork::CheckWindows(const JoinInfo& join) {
    CheckWindows(ActivityInfo{.times = join.times, .beginTime = join.beginTime, .endTime = join.endTime});
}

// Deliberately kept an ordinary function: `value` is a reference to the caller's object and is
// used only before the return. In a coroutine it could be read after the caller's object is gone.
engine::Task<std::string> GameNetwork::Save(std::string key, Json& value, bool isAddExtra) {
    try {
        Json request = Json::object();
        request["playerId"] = GetPlayerId();
        if (isAddExtra) {
            // The merge works on a copy that replaces the caller's value only once complete, so an
            // exception midway leaves that value as it was. Null starts as an empty object, and
            // the extra members win over members of the same name.
            Json merged = value.is_null() ? Json::object() : value;
            const Json extra = GetJExtraInfo();
            for (const auto& [name, member] : extra.items()) merged[name] = member;
            value = std::move(merged);
        }
        request["key"] = std::move(key);
        // Copied, not moved, because the caller keeps the value, extra members included.
        request["value"] = value;
        return ReplyOrEmpty(network.Send("Save", std::move(request), 30));
    } catch (const std::exception&) {
        // Covers failures while the request is being built or Send is being called; later ones end
        // in ReplyOrEmpty. Both give the caller the same empty text.
        return Ready("");
    }
}

engine::Task<bool> GameNetwork::SyncSave(SyncSocialAllData socialAllData, std::string socialToken) {
    Json request = JsonMapper::ToJson(socialAllData);
    // Set after the conversion, so it replaces a member of the same name that the copy might hold.
    request["socialToken"] = std::move(socialToken);
    engine::Log::info("<color=green>AccountLogic-->SyncSave</color> " +
                      std::to_string(static_cast<int>(socialAllData.socialType)));
    const std::optional<bool> saved = co_await Ask<bool>(network, "Sync/save", std::move(request), 8);
    // Tests whether there is an answer, not what it says: a "result" of false passes here and is
    // returned as false.
    if (!saved) throw GameNetworkError("Sync/save: the game server gave no verdict");
    co_return *saved;
}

engine::Task<std::optional<SyncSocialAllData>> GameNetwork::SyncLoad(std::string socialId,
                                                                     SocialType socialType,
                                                                     std::string socialToken) {
    Json request = Json::object();
    request["socialId"] = std::move(socialId);
    // The enum travels as its number, so renumbering SocialType would change what the server is
    // asked.
    request["socialType"] = static_cast<int>(socialType);
    request["socialToken"] = std::move(socialToken);
    return Ask<SyncSocialAllData>(network, "Sync/load", std::move(request), 8);
}

engine::Task<std::optional<ActivityInfo>> GameNetwork::GetCurRankInfo() {
    // The empty object is the whole request: this route is sent no player id.
    return Ask<ActivityInfo>(network, "Activity/getCurActivityInfo", Json::object(), 8);
}

engine::Task<std::optional<BothActivitiesInfo>> GameNetwork::GetBothRankInfo() {
    return Ask<BothActivitiesInfo>(network, "Activity/getBothActivitiesInfo", Json::object(), 8);
}

engine::Task<std::optional<UpdateScoreResult>> GameNetwork::UpdateScore(std::string playerId, int times,
                                                                        int score) {
    // The second attempt starts only after the first has failed, so the caller may wait through
    // two time-outs of 30.
    return TwoAttempts(std::move(playerId), times, score);
}

engine::Task<std::optional<UpdateScoreResult>> GameNetwork::InnerUpdateScore(std::string playerId, int times,
                                                                             int score) {
    // The braced pairs become a JSON object with these member names.
    return Ask<UpdateScoreResult>(network, "Activity/updateScore",
                                  {{"playerId", playerId}, {"times", times}, {"score", score}}, 30);
}

engine::Task<std::optional<std::vector<GroupPlayerRankInfo>>> GameNetwork::GetGroupRankInfo(
    std::string playerId, int times) {
    return Ask<std::vector<GroupPlayerRankInfo>>(network, "Activity/getGroupRankInfo",
                                                 {{"playerId", playerId}, {"times", times}}, 30);
}

engine::Task<std::optional<ActivityInfo>> GameNetwork::GetRedUzavInfo(std::string playerId) {
    return Ask<ActivityInfo>(network, "RedUzavActivity/getCurActivityInfo", {{"playerId", playerId}}, 30);
}

// The windows are checked entry by entry, so the caller receives the full list or a failed task,
// never a part of it.
engine::Task<std::optional<std::vector<ActivityInfo>>> GameNetwork::GetMoreRedUzavInfo(std::string playerId) {
    return Ask<std::vector<ActivityInfo>>(network, "RedUzavActivity/getMoreActivitiesInfo",
                                          {{"playerId", playerId}}, 30);
}

engine::Task<std::optional<JoinInfo>> GameNetwork::JoinRoom(std::string playerId, int level) {
    // The answer goes through the JoinInfo overload of CheckWindows, so a room whose window ends
    // before it begins fails the join.
    return Ask<JoinInfo>(network, "RedUzavActivity/joinRoom", {{"playerId", playerId}, {"level", level}}, 8);
}

engine::Task<std::optional<std::vector<PlayerScore>>> GameNetwork::UpdateRoomScore(std::string playerId,
                                                                                   int score) {
    // Scores have no time window, so the empty CheckWindows template is chosen and only the shape
    // is checked.
    return Ask<std::vector<PlayerScore>>(network, "RedUzavActivity/updateRoomScore",
                                         {{"playerId", playerId}, {"score", score}}, 8);
}

engine::Task<std::optional<std::vector<PlayerScore>>> GameNetwork::GetRoomScore(std::string playerId) {
    return Ask<std::vector<PlayerScore>>(network, "RedUzavActivity/getRoomScore", {{"playerId", playerId}},
                                         8);
}

engine::Task<std::optional<ActivityInfo>> GameNetwork::GetVadEridInfo() {
    return Ask<ActivityInfo>(network, "VadEridActivity/getCurActivityInfo", Json::object(), 30);
}

engine::Task<std::optional<BothActivitiesInfo>> GameNetwork::GetBothVadEridInfo() {
    return Ask<BothActivitiesInfo>(network, "VadEridActivity/getBothActivitiesInfo", Json::object(), 30);
}

// The answer is read as an ActivityInfo here, not as a JoinInfo as in JoinRoom.
engine::Task<std::optional<ActivityInfo>> GameNetwork::JoinVadErid(std::string playerId, int level,
                                                                   int target) {
    return Ask<ActivityInfo>(network, "VadEridActivity/joinRoom",
                             {{"playerId", playerId}, {"level", level}, {"target", target}}, 8);
}

engine::Task<std::optional<PlayerScoreRank>> GameNetwork::UpdateVadEridScore(std::string playerId,
                                                                             int score) {
    // The answer is a single PlayerScoreRank, where the RedUzav room routes return a list of
    // PlayerScore.
    return Ask<PlayerScoreRank>(network, "VadEridActivity/updateRoomScore",
                                {{"playerId", playerId}, {"score", score}}, 8);
}

engine::Task<std::optional<PlayerScoreRank>> GameNetwork::GetVadEridScore(std::string playerId) {
    return Ask<PlayerScoreRank>(network, "VadEridActivity/getRoomScore", {{"playerId", playerId}}, 8);
}

engine::Task<std::optional<ActivityInfo>> GameNetwork::GetDozodaZudoInfo() {
    return Ask<ActivityInfo>(network, "DozodaZudoActivity/getCurActivityInfo", Json::object(), 8);
}

engine::Task<std::optional<BothActivitiesInfo>> GameNetwork::GetBothDozodaZudoInfo() {
    // Both windows have to pass before the caller sees either of them.
    return Ask<BothActivitiesInfo>(network, "DozodaZudoActivity/getBothActivitiesInfo", Json::object(), 8);
}

}  // namespace Quorrel
