// A record is moved aside only for its own bad bytes: an unusable key or IV says nothing about
// the file, which must still load once the build's settings are right again.
#include <filesystem>
#include <string>

#include "engine/core/Settings.h"
#include "foundation/data/DataMngHelp.h"
#include "foundation/data/SecurityUtil.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;
using Quorrel::DataMngHelp;
using testrecords::readAll;
using Vastrel::Data::SecurityUtil;
using Vastrel::Data::StorageHelp;

namespace {

class RecordKeyProblem : public testrecords::RecordTest {};

TEST_F(RecordKeyProblem, AnUnusableKeyOrIvLeavesASoundFileUntouched) {
    // Kept before a case replaces it, so that each pass can put the build's own IV back.
    const std::string iv = engine::Settings::getString("keys.iv");
    const struct {
        const char* name;
        const char* key;  // nullptr: the build's own key
        const char* iv;   // nullptr: the build's own IV
    } cases[] = {
        {"empty key", "", nullptr},
        {"key of the wrong length", "12345", nullptr},
        {"non-ASCII key", "\xc3\xa9xxxxxxxxxxxxxx", nullptr},
        {"empty IV", nullptr, ""},
        {"short IV", nullptr, "0123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& data = restart();
        // An amount unlike the default 200, so the checks below can tell the stored record from a
        // fresh one.
        data.PlayerData.Cash = 4321;
        data.PlayerData.Save();
        const std::string before = readAll(file("PlayerData.dat"));
        ASSERT_NE(before, "<missing>");

        // The next Instance() has to read the file again, so the bad key or IV must be set between
        // this reset and that call.
        resetSingletons();
        if (c.key) StorageHelp::SetStorageKey(c.key);
        if (c.iv) engine::Settings::set("keys.iv", c.iv);
        testing::internal::CaptureStderr();
        auto& broken = DataMng::Instance();
        DataMngHelp::SetDefault();  // a fresh player's first save, which must not replace the file
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(broken.PlayerData.Cash, 200) << "defaults in force while the key is unusable";
        EXPECT_NE(err.find("PlayerData could not be read with this build's key"), std::string::npos) << err;
        // The same bytes as before show that neither the failed load nor the save of defaults
        // touched the file.
        EXPECT_EQ(readAll(file("PlayerData.dat")), before);
        EXPECT_FALSE(std::filesystem::exists(file("PlayerData.dat.bad")));

        // The IV is a setting and has to be restored by hand, while the replaced storage key no
        // longer applies after restart().
        engine::Settings::set("keys.iv", iv);
        EXPECT_EQ(restart().PlayerData.Cash, 4321) << "the record returns with the build's key";
    }
}

TEST_F(RecordKeyProblem, DamagedBytesUnderAUsableKeyAreStillMovedAside) {
    DataMng::Instance().PlayerData.Save();
    // Cutting eight characters removes two whole Base64 groups, so the shorter text still decodes
    // and the damage shows only when it is decrypted.
    const std::string sound = readAll(file("PlayerData.dat"));
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not Base64", "@@@@"},
        {"cut cipher text", sound.substr(0, sound.size() - 8)},
        {"another key's text", SecurityUtil::Encrypt(R"({"Cash":1})", "0123456789abcdef")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy left by the last case would otherwise be there before this one starts.
        std::filesystem::remove(file("PlayerData.dat.bad"));
        engine::Files::writeAtomic(file("PlayerData.dat"), c.text);
        testing::internal::CaptureStderr();
        // Loading makes the move; the message it prints is captured only to keep it out of the
        // test output.
        restart();
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(std::filesystem::exists(file("PlayerData.dat")));
        // The bytes set aside must be the damaged ones exactly, so that nothing of the player's
        // file is lost.
        EXPECT_EQ(readAll(file("PlayerData.dat.bad")), c.text);
    }
}

TEST(BuildKeys, EveryCipherSettingMustBeUsable) {
    // The three keys have 16, 32 and 24 characters, so the good settings cover each permitted
    // length.
    const auto good = nlohmann::json::parse(R"({"keys": {"storage": "0123456789abcdef",
        "table": "0123456789abcdef0123456789abcdef", "network": "0123456789abcdef01234567",
        "iv": "fedcba9876543210"}})");
    const struct {
        const char* name;
        const char* key;  // nullptr: the good settings as they are
        // Null stands for removing the setting, so the missing cases need no field of their own.
        nlohmann::json value;
        const char* problem;
    } cases[] = {
        {"all usable", nullptr, nullptr, ""},
        {"storage missing", "storage", nullptr, "setting keys.storage must be a string"},
        {"storage a number", "storage", 1234567890123456, "setting keys.storage must be a string"},
        {"storage empty", "storage", "", "setting keys.storage must hold 16, 24 or 32 ASCII characters"},
        {"table too short", "table", "abc", "setting keys.table must hold 16, 24 or 32 ASCII characters"},
        {"network an object", "network", nlohmann::json::object(), "setting keys.network must be a string"},
        {"iv missing", "iv", nullptr, "setting keys.iv must be a string"},
        {"iv too long", "iv", "0123456789abcdefg", "setting keys.iv must hold 16 ASCII characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so each case differs from the good settings in one entry at most.
        auto settings = good;
        if (c.key && c.value.is_null())
            settings["keys"].erase(c.key);
        else if (c.key)
            settings["keys"][c.key] = c.value;
        // Merging only adds or replaces, so without the reset a setting erased in this case could
        // remain from the one before.
        engine::Settings::reset();
        engine::Settings::merge(settings);
        EXPECT_EQ(SecurityUtil::BuildKeysProblem(), c.problem);
    }
    // Settings are shared by the process, and the last case's overlong IV must not reach tests
    // that run later.
    engine::Settings::reset();
}

}  // namespace
