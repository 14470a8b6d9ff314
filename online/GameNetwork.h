#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "events/ActivityInfo.h"
#include "events/BothActivitiesInfo.h"
#include "events/GroupPlayerRankInfo.h"
#include "events/UpdateScoreResult.h"
#include "foundation/analytics/TrackPayloadEnums.h"
#include "foundation/data/JsonMapper.h"
#include "online/Network.h"
#include "online/SyncSocialAllData.h"
#include "races/JoinInfo.h"
#include "races/PlayerScore.h"
#include "races/PlayerScoreRank.h"

namespace Quorrel {

/// A game-server operation that failed for a reason of its own, such as "UpdateScore Failed".
class GameNetworkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The one client of the game's own server: one asynchronous operation per route, each
/// sending its request object through the transport and reading the reply's "result" as the
/// route's answer. A missing or null "result" is no answer; a transport failure, an unreadable
/// reply or a "result" of the wrong shape (a window that ends before it begins among them)
/// fails the task. Nothing is cached, queued or retried but `UpdateScore`'s second attempt.
/// Main thread only.
class GameNetwork {
  public:
    /// Made on first use, with the server fixed then: the test server in debug builds, the
    /// product server in release builds. It lives for the process, over the restart.
    static GameNetwork& Instance();
    /// Forgets the instance so the next use reads the settings again. Tests only.
    static void ResetForTest();

    /// `PlayerData.Id`; the first read creates and saves it.
    std::string GetPlayerId();
    /// {"iapPlatform": the store's name, "version": the application version}.
    Vastrel::Data::Json GetJExtraInfo();

    /// Stores `value` under `key` for the player. With `isAddExtra` the two extra members go into
    /// the caller's object first. The reply text itself, or "" on any failure; never fails.
    engine::Task<std::string> Save(std::string key, Vastrel::Data::Json& value, bool isAddExtra);
    /// The server's verdict on the cloud copy; no verdict fails the task. `socialToken`, the
    /// provider's proof of the account, follows the copy's members.
    engine::Task<bool> SyncSave(SyncSocialAllData socialAllData, std::string socialToken);
    /// The account's last copy, or none; the server answers none without a good `socialToken`.
    engine::Task<std::optional<SyncSocialAllData>> SyncLoad(std::string socialId, SocialType socialType,
                                                            std::string socialToken);

    engine::Task<std::optional<ActivityInfo>> GetCurRankInfo();
    engine::Task<std::optional<BothActivitiesInfo>> GetBothRankInfo();
    /// Tries twice, the second time at once; fails with "UpdateScore Failed" when both fail.
    engine::Task<std::optional<UpdateScoreResult>> UpdateScore(std::string playerId, int times, int score);
    /// One attempt of `UpdateScore`.
    engine::Task<std::optional<UpdateScoreResult>> InnerUpdateScore(std::string playerId, int times,
                                                                    int score);
    engine::Task<std::optional<std::vector<GroupPlayerRankInfo>>> GetGroupRankInfo(std::string playerId,
                                                                                   int times);

    engine::Task<std::optional<ActivityInfo>> GetRedUzavInfo(std::string playerId);
    engine::Task<std::optional<std::vector<ActivityInfo>>> GetMoreRedUzavInfo(std::string playerId);
    engine::Task<std::optional<JoinInfo>> JoinRoom(std::string playerId, int level);
    engine::Task<std::optional<std::vector<PlayerScore>>> UpdateRoomScore(std::string playerId, int score);
    engine::Task<std::optional<std::vector<PlayerScore>>> GetRoomScore(std::string playerId);

    engine::Task<std::optional<ActivityInfo>> GetVadEridInfo();
    engine::Task<std::optional<BothActivitiesInfo>> GetBothVadEridInfo();
    engine::Task<std::optional<ActivityInfo>> JoinVadErid(std::string playerId, int level, int target);
    engine::Task<std::optional<PlayerScoreRank>> UpdateVadEridScore(std::string playerId, int score);
    engine::Task<std::optional<PlayerScoreRank>> GetVadEridScore(std::string playerId);

    engine::Task<std::optional<ActivityInfo>> GetDozodaZudoInfo();
    engine::Task<std::optional<BothActivitiesInfo>> GetBothDozodaZudoInfo();

    /// The member "result" of a decrypted reply: nothing when it is missing or null. Throws
    /// when the text is not a JSON object.
    static std::optional<Vastrel::Data::Json> ResultOf(const std::string& reply);
    /// The answer a decrypted reply carries, read as `Answer`: nothing when "result" is missing
    /// or null; throws Vastrel::Data::JsonFieldError when it has the wrong shape.
    template <class Answer>
    static std::optional<Answer> AnswerOf(const std::string& reply) {
        const std::optional<Vastrel::Data::Json> result = ResultOf(reply);
        if (!result) return std::nullopt;
        Answer answer = Vastrel::Data::JsonMapper::Read<Answer>(*result);
        CheckWindows(answer);
        return answer;
    }
    /// Throws Vastrel::Data::JsonFieldError when a time window of the answer ends before it
    /// begins: the events' status tables hold only for windows that do not, so such a window is
    /// a wrong shape like any other. Answers without windows pass.
    static void CheckWindows(const ActivityInfo& window, const std::string& path = "");
    static void CheckWindows(const BothActivitiesInfo& both);
    static void CheckWindows(const std::vector<ActivityInfo>& windows);
    static void CheckWindows(const JoinInfo& join);
    template <class Other>
    static void CheckWindows(const Other&) {}

    Vastrel::Network network;

  private:
    GameNetwork();
};

}  // namespace Quorrel
