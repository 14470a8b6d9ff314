/*
 * Fills a ServerSettings from the "gameserver.*" keys and refuses values that make no sense. Each
 * read passes the field's present value as the fallback, so the defaults in the struct stand
 * wherever a key is absent. The overload is picked by the field's type. Checking waits until
 * everything is read, because several rules compare two fields.
 */
#include "tools/gameserver/ServerSettings.h"

#include <stdexcept>
#include <string>

#include "engine/core/Settings.h"

namespace Quorrel::GameServer {
namespace {

void read(const char* key, double& value) {
    value = engine::Settings::getDouble(std::string("gameserver.") + key, value);
}

void read(const char* key, int& value) {
    value = static_cast<int>(engine::Settings::getInt(std::string("gameserver.") + key, value));
}

// The sign is tested before the cast because a negative number would become a huge size: -1 would
// turn into the largest std::size_t and pass the "at least 1" rule in check().
void read(const char* key, std::size_t& value) {
    const long long v =
        engine::Settings::getInt(std::string("gameserver.") + key, static_cast<long long>(value));
    if (v < 1) throw std::invalid_argument(std::string("setting gameserver.") + key + " must be at least 1");
    value = static_cast<std::size_t>(v);
}

// The text must begin with the key's name, as the prefix is put straight before it: "setting
// gameserver.league.periodMinutes must be above 0".
void require(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(std::string("setting gameserver.") + what);
}

}  // namespace

ServerSettings ServerSettings::FromSettings() {
    ServerSettings s;
    read("collect.lengthMinutes", s.collectLengthMinutes);
    read("collect.everyMinutes", s.collectEveryMinutes);
    read("league.periodMinutes", s.leaguePeriodMinutes);
    read("league.groupSize", s.leagueGroupSize);
    read("league.botMinPace", s.leagueBotMinPace);
    read("league.botMaxPace", s.leagueBotMaxPace);
    read("vadErid.lengthMinutes", s.vadEridLengthMinutes);
    read("vadErid.everyMinutes", s.vadEridEveryMinutes);
    read("vadErid.roomSize", s.vadEridRoomSize);
    read("vadErid.botMinLevelMinutes", s.vadEridBotMinLevelMinutes);
    read("vadErid.botMaxLevelMinutes", s.vadEridBotMaxLevelMinutes);
    read("redUzav.lengthMinutes", s.redUzavLengthMinutes);
    read("redUzav.everyMinutes", s.redUzavEveryMinutes);
    read("redUzav.offsetMinutes", s.redUzavOffsetMinutes);
    read("redUzav.raceMinutes", s.redUzavRaceMinutes);
    read("redUzav.roomSize", s.redUzavRoomSize);
    read("redUzav.botMinSunsPerMinute", s.redUzavBotMinSunsPerMinute);
    read("redUzav.botMaxSunsPerMinute", s.redUzavBotMaxSunsPerMinute);
    read("maxBodyBytes", s.maxBodyBytes);
    read("maxEntries", s.maxEntries);
    s.check();
    return s;
}

// Stops at the first broken rule. The conditions state what must hold, so a NaN in any of the
// real-valued fields fails its comparison and is refused too.
void ServerSettings::check() const {
    // A length equal to the cycle is allowed; the defaults, 15 minutes in every 20, pass.
    require(collectLengthMinutes > 0 && collectLengthMinutes <= collectEveryMinutes,
            "collect.lengthMinutes must be above 0 and at most collect.everyMinutes");
    require(leaguePeriodMinutes > 0, "league.periodMinutes must be above 0");
    require(leagueGroupSize >= 1 && leagueGroupSize <= 1000, "league.groupSize must be 1 to 1000");
    require(leagueBotMinPace > 0 && leagueBotMinPace <= leagueBotMaxPace,
            "league.botMinPace must be above 0 and at most league.botMaxPace");
    require(vadEridLengthMinutes > 0 && vadEridLengthMinutes <= vadEridEveryMinutes,
            "vadErid.lengthMinutes must be above 0 and at most vadErid.everyMinutes");
    require(vadEridRoomSize >= 1 && vadEridRoomSize <= 100, "vadErid.roomSize must be 1 to 100");
    // The lower bound has to be above 0 because VadEridRooms::botClimb adds one such time per
    // level; at 0 a bot could win levels without any time passing.
    require(vadEridBotMinLevelMinutes > 0 && vadEridBotMinLevelMinutes <= vadEridBotMaxLevelMinutes,
            "vadErid.botMinLevelMinutes must be above 0 and at most vadErid.botMaxLevelMinutes");
    require(redUzavLengthMinutes > 0 && redUzavLengthMinutes <= redUzavEveryMinutes,
            "redUzav.lengthMinutes must be above 0 and at most redUzav.everyMinutes");
    require(redUzavOffsetMinutes >= 0, "redUzav.offsetMinutes must not be negative");
    require(redUzavRaceMinutes > 0, "redUzav.raceMinutes must be above 0");
    require(redUzavRoomSize >= 1 && redUzavRoomSize <= 100, "redUzav.roomSize must be 1 to 100");
    // Zero is accepted here, unlike for the league's pace. Equal bounds are fine as well:
    // SeededDraw::uniform then returns that one value.
    require(redUzavBotMinSunsPerMinute >= 0 && redUzavBotMinSunsPerMinute <= redUzavBotMaxSunsPerMinute,
            "redUzav.botMinSunsPerMinute must be 0 or more and at most redUzav.botMaxSunsPerMinute");
    // Zero sizes read from the settings were already refused in read(); this covers a struct
    // filled in by other code.
    require(maxBodyBytes >= 1 && maxEntries >= 1, "maxBodyBytes and maxEntries must be at least 1");
}

}  // namespace Quorrel::GameServer
