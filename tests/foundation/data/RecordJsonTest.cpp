/*
 * Checks how records turn into JSON and back, using a sample record with dates, maps, enums,
 * nested records and an id made on first use. One jsonFields method per type names its members for
 * both directions. The tests cover the exact text written, what reading does with absent or
 * unknown members, the order of the output, number formats and the member path named in an error.
 */
#include <gtest/gtest.h>

#include <array>

#include "foundation/data/JsonMapper.h"
#include "tests/foundation/TestEnvironment.h"

using Vastrel::DateTime;
using Vastrel::DateTimeKind;
using namespace Vastrel::Data;

namespace {

enum class ToolKind { Shuffle = 0, Hint = 1, Grid = 2 };
// Has no EnumNames, so it is written as its number: Angry becomes 7.
enum class Mood { Calm = 3, Angry = 7 };

}  // namespace

template <>
struct Vastrel::Data::EnumNames<ToolKind> {
    // With these names a map keyed by ToolKind gets readable keys such as Hint, and a key outside
    // the list is an error.
    static constexpr std::array<std::pair<ToolKind, std::string_view>, 3> values{
        {{ToolKind::Shuffle, "Shuffle"}, {ToolKind::Hint, "Hint"}, {ToolKind::Grid, "Grid"}}};
};

namespace {

struct Pocket {
    // The initial values matter: a member absent from the JSON keeps them.
    int Count = 5;
    std::string Label = "pocket";
    template <class V>
    void jsonFields(V& v) {
        v.field("Count", Count);
        v.field("Label", Label);
    }
};

// Shaped like a saved record: fields, a nested record, keyed maps and a getter that saves.
struct SampleRecord {
    int Version = 2;
    float Price = 4.99f;
    // Too large for 32 bits, so any narrowing on the way shows.
    int64_t Big = -9'000'000'000'000;
    bool Flag = false;
    NullableString Note;
    DateTime Summer, Winter, Utc, First = DateTime::MinValue(), Last = DateTime::MaxValue();
    std::map<int, int> ByLevel;
    std::map<ToolKind, int> Tools;
    Mood Temper = Mood::Calm;
    std::vector<Pocket> Pockets;
    Pocket Inner;

    // These two are not listed in jsonFields, so counting a save does not alter the text.
    int saves = 0;
    std::string lastSaved;

    // The id must be set before Save is called. Save writes the record, which calls this getter
    // again; with the id still empty that would recurse without end.
    std::string getId() {
        if (id.empty()) {
            id = "P-1";
            Save();
        }
        return id;
    }
    void Save() {
        ++saves;
        lastSaved = JsonMapper::ToText(*this);
    }

    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        // Writing goes through the getter and may therefore save; reading stores the id directly
        // and does not.
        v.property(
            "Id", [this] { return getId(); }, [this](std::string s) { id = std::move(s); });
        v.field("Price", Price);
        v.field("Big", Big);
        v.field("Flag", Flag);
        v.field("Note", Note);
        v.field("Summer", Summer);
        v.field("Winter", Winter);
        v.field("Utc", Utc);
        v.field("First", First);
        v.field("Last", Last);
        v.field("ByLevel", ByLevel);
        v.field("Tools", Tools);
        v.field("Temper", Temper);
        v.field("Pockets", Pockets);
        v.field("Inner", Inner);
    }

  private:
    std::string id;
};

SampleRecord filled() {
    SampleRecord r;
    r.Flag = true;
    // A tick is 100 nanoseconds, so 1,234,567 ticks give the fraction .1234567; the 1,200,000
    // below give .12, which shows that trailing zeros are dropped.
    r.Summer = DateTime(2024, 7, 3, 12, 0, 0, 0, DateTimeKind::Local).AddTicks(1'234'567);
    r.Winter = DateTime(2024, 1, 15, 8, 30, 0, 0, DateTimeKind::Local).AddTicks(1'200'000);
    // The moment when Berlin's clocks move to summer time in 2024, where a detour through local
    // time could shift the value.
    r.Utc = DateTime(2024, 3, 31, 1, 0, 0, 0, DateTimeKind::Utc);
    r.ByLevel = {{-12, 3}, {7, 1}};
    r.Tools = {{ToolKind::Hint, 2}, {ToolKind::Grid, 0}};
    r.Temper = Mood::Angry;
    r.Pockets = {Pocket{1, "a"}, Pocket{2, "b"}};
    r.Inner.Count = 9;
    return r;
}

}  // namespace

TEST(RecordJson, RoundTripsInEveryZone) {
    struct Case {
        const char* zone;
        const char* summer;
        const char* winter;
    };
    const Case cases[] = {
        {"Europe/Berlin", "2024-07-03T12:00:00.1234567+02:00", "2024-01-15T08:30:00.12+01:00"},
        {"UTC", "2024-07-03T12:00:00.1234567+00:00", "2024-01-15T08:30:00.12+00:00"},
    };
    for (const auto& c : cases) {
        // The zone holds for both writing and reading, since the offset of a local time depends on
        // it.
        testenv::ScopedTz tz(c.zone);
        SampleRecord original = filled();
        const Json json = JsonMapper::ToJson(original);
        // In the UTC zone a local time ends in +00:00 and not in Z, which keeps its kind apart
        // from a UTC time.
        EXPECT_EQ(json["Summer"], c.summer) << c.zone;
        EXPECT_EQ(json["Winter"], c.winter) << c.zone;
        EXPECT_EQ(json["Utc"], "2024-03-31T01:00:00Z");
        EXPECT_EQ(json["First"], "0001-01-01T00:00:00");
        EXPECT_EQ(json["Last"], "9999-12-31T23:59:59.9999999");
        EXPECT_EQ(json["ByLevel"].dump(), R"({"-12":3,"7":1})");
        // Keys follow the order of the enum values, Hint 1 before Grid 2, and an entry of zero is
        // written too.
        EXPECT_EQ(json["Tools"].dump(), R"({"Hint":2,"Grid":0})");
        EXPECT_EQ(json["Temper"], 7);
        EXPECT_EQ(json["Note"], nullptr);

        SampleRecord back = JsonMapper::Parse<SampleRecord>(json.dump());
        EXPECT_EQ(back.getId(), "P-1");
        EXPECT_EQ(back.saves, 0) << "a read id must not be made again";
        for (auto [got, want] : {std::pair{back.Summer, original.Summer},
                                 {back.Winter, original.Winter},
                                 {back.Utc, original.Utc},
                                 {back.First, original.First},
                                 {back.Last, original.Last}}) {
            // Ticks and kind are compared separately, so the right time read back with the wrong
            // kind still fails.
            EXPECT_EQ(got.Ticks(), want.Ticks()) << c.zone << " " << want.ToRoundTripString();
            EXPECT_EQ(got.Kind(), want.Kind()) << c.zone << " " << want.ToRoundTripString();
        }
        EXPECT_EQ(back.Price, 4.99f);
        EXPECT_EQ(back.Big, original.Big);
        EXPECT_TRUE(back.Flag);
        EXPECT_FALSE(back.Note.has_value());
        EXPECT_EQ(back.ByLevel, original.ByLevel);
        EXPECT_EQ(back.Tools, original.Tools);
        EXPECT_EQ(back.Temper, Mood::Angry);
        ASSERT_EQ(back.Pockets.size(), 2u);
        EXPECT_EQ(back.Pockets[1].Label, "b");
        EXPECT_EQ(back.Inner.Count, 9);
    }
}

TEST(RecordJson, ReadingKeepsConstructorValuesAndIgnoresStrangers) {
    const auto r = JsonMapper::Parse<SampleRecord>(
        R"({"Inner":{"Label":"changed","Extra":[1,2]},"Unknown":{"deep":true},"Note":"hello","Version":5})");
    EXPECT_EQ(r.Inner.Label, "changed");
    // Inner is present but lacks Count, so only its Label changes and Count stays 5.
    EXPECT_EQ(r.Inner.Count, 5);
    EXPECT_EQ(r.Version, 5);
    EXPECT_EQ(r.Note, "hello");
    EXPECT_EQ(r.Price, 4.99f);
    EXPECT_EQ(r.Last, DateTime::MaxValue());
    EXPECT_EQ(r.Temper, Mood::Calm);

    auto nulled = JsonMapper::Parse<SampleRecord>(R"({"Note":null})");
    EXPECT_FALSE(nulled.Note.has_value());
}

TEST(RecordJson, OrderedOutputAndAGetterThatSaves) {
    SampleRecord fresh;
    const Json json = JsonMapper::ToJson(fresh);
    // The new record has no id, so writing it makes one and saves once, in the middle of the
    // output.
    EXPECT_EQ(fresh.saves, 1);
    EXPECT_EQ(json["Id"], "P-1");
    EXPECT_NE(fresh.lastSaved.find(R"("Id":"P-1")"), std::string::npos);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    // Members come out in the order of the jsonFields calls; sorted by name, Big would be first.
    EXPECT_EQ(keys.front(), "Version");
    EXPECT_EQ(keys[1], "Id");
    EXPECT_EQ(keys.back(), "Inner");
    (void)JsonMapper::ToJson(fresh);
    // The id now exists, so writing again triggers no further save.
    EXPECT_EQ(fresh.saves, 1);
}

TEST(RecordJson, FloatsAreShortestAndLocaleFree) {
    auto check = [] {
        SampleRecord r;
        r.Price = 4.99f;
        const std::string text = JsonMapper::ToText(r);
        // The float nearest to 4.99 is not exactly 4.99; the text is the shortest that reads back
        // as the same float, not its long double form.
        EXPECT_NE(text.find(R"("Price":4.99,)"), std::string::npos) << text;
        EXPECT_EQ(JsonMapper::Parse<SampleRecord>(R"({"Price":0.1})").Price, 0.1f);
    };
    check();
    // Under this locale C formatting writes 4,99, which would break the JSON. The check above has
    // already run in the default locale, so a skip loses only this half.
    testenv::ScopedCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale installed";
    check();
}

TEST(RecordJson, WrongTypesNameTheMember) {
    struct Case {
        const char* json;
        const char* member;
    };
    // Paths join nested members with a dot and put map keys and list indexes in brackets. The last
    // three numbers are well formed but too large: int64 ends near 9.2e18 and float near 3.4e38.
    const Case cases[] = {
        {R"({"Inner":{"Count":"five"}})", "Inner.Count"},
        {R"({"Version":1.5})", "Version"},
        {R"({"Flag":1})", "Flag"},
        {R"({"Summer":"yesterday"})", "Summer"},
        {R"({"Tools":{"Hammer":1}})", "Tools[Hammer]"},
        {R"({"ByLevel":{"1x":2}})", "ByLevel[1x]"},
        {R"({"Pockets":[{"Count":1},{"Label":false}]})", "Pockets[1].Label"},
        {R"({"Id":7})", "Id"},
        {R"({"Big":1e30})", "Big"},
        {R"({"Price":1e39})", "Price"},
        {R"({"Price":-3.5e38})", "Price"},
    };
    for (const auto& c : cases) {
        try {
            (void)JsonMapper::Parse<SampleRecord>(c.json);
            // Reached only when parsing succeeds; an exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const JsonFieldError& e) {
            EXPECT_EQ(e.member, c.member) << c.json;
        }
    }
    // The top level must be an object, so a list is refused before a member is looked at.
    EXPECT_THROW((void)JsonMapper::Parse<SampleRecord>("[1]"), JsonFieldError);
}
