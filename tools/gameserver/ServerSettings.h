#pragma once

#include <cstddef>
#include <cstdint>

namespace Quorrel::GameServer {

/// The lengths, sizes and paces of the server's events and its bounds, from the settings
/// "gameserver.*" (minutes, players, points or suns a minute), each with its built-in default.
struct ServerSettings {
    double collectLengthMinutes = 15;
    double collectEveryMinutes = 20;

    double leaguePeriodMinutes = 30;
    int leagueGroupSize = 30;
    double leagueBotMinPace = 0.1;  // points a minute
    double leagueBotMaxPace = 0.6;

    double vadEridLengthMinutes = 40;
    double vadEridEveryMinutes = 60;
    int vadEridRoomSize = 5;
    double vadEridBotMinLevelMinutes = 2;
    double vadEridBotMaxLevelMinutes = 6;

    double redUzavLengthMinutes = 40;
    double redUzavEveryMinutes = 60;
    double redUzavOffsetMinutes = 30;  // after the Zir Oder windows
    double redUzavRaceMinutes = 15;
    int redUzavRoomSize = 5;
    double redUzavBotMinSunsPerMinute = 0.5;
    double redUzavBotMaxSunsPerMinute = 3;

    /// Request bodies above this are refused unread (413).
    std::size_t maxBodyBytes = 1 << 20;
    /// At most this many players, rooms and saved copies are kept per kind; past it new ones are
    /// refused (503) while known ones are still served.
    std::size_t maxEntries = 10000;

    /// The defaults overlaid with the settings that are present; values out of their sense
    /// (a length above its cycle, a size below 1) throw std::invalid_argument naming the setting.
    static ServerSettings FromSettings();
    /// Throws std::invalid_argument naming the first value that makes no sense.
    void check() const;
};

}  // namespace Quorrel::GameServer
