/*
 * Checks how IAPData is stored as JSON: first the keys, their order and the start values of a
 * fresh record, then a save and reload through DataMng, with and without an entry in Unverified.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/DataMng.h"
#include "foundation/data/StorageHelp.h"
#include "monetization/IAPData.h"
#include "tests/monetization/StoreFixture.h"

using namespace storetest;
using Vastrel::Data::Json;
using Vastrel::Data::JsonMapper;

namespace {

TEST_F(StoreTest, IapDataKeepsItsMembersInOrderAndAnUnverifiedEntryItIsGiven) {
    Quorrel::IAPData fresh;
    const Json json = JsonMapper::ToJson(fresh);
    std::vector<std::string> members;
    for (const auto& [key, value] : json.items()) members.push_back(key);
    // Comparing whole vectors makes the order of the keys count, not only their presence.
    EXPECT_EQ(members, (std::vector<std::string>{"Version", "Unverified", "SubscriptionNum",
                                                 "OriginalTransactionId"}));
    EXPECT_EQ(json["Version"], 1);
    EXPECT_EQ(json["SubscriptionNum"], -1);
    EXPECT_EQ(json["OriginalTransactionId"], "");

    const Json withEntry = Json::parse(R"({"Version": 1, "Unverified": {"sim-7": {
        "definition": {"id": "vip", "storeSpecificId": "gp.vip", "type": 2},
        "transactionID": "sim-7", "receipt": "{}"}}, "SubscriptionNum": 3, "OriginalTransactionId": "o-1"})");
    const Json withoutEntry =
        Json::parse(R"({"Version": 1, "SubscriptionNum": 3, "OriginalTransactionId": "o-1"})");
    // The second file lacks the Unverified key altogether; reading it must give an empty map and
    // still keep the other members.
    for (const Json& file : {withEntry, withoutEntry}) {
        auto& record = Quorrel::DataMng::Instance().IAPData;
        record = JsonMapper::Read<Quorrel::IAPData>(file);
        // Save and the reset belong together: the reset drops the data held in memory, so the next
        // Instance() has to read what was saved. Without it the checks would only see the values
        // assigned above.
        record.Save();
        Quorrel::DataMng::ResetForTest();
        const auto& loaded = Quorrel::DataMng::Instance().IAPData;
        EXPECT_EQ(loaded.SubscriptionNum, 3);
        EXPECT_EQ(loaded.OriginalTransactionId, "o-1");
        EXPECT_EQ(loaded.Unverified.size(), file.contains("Unverified") ? 1u : 0u);
        if (!loaded.Unverified.empty()) {
            const auto& kept = loaded.Unverified.at("sim-7");
            EXPECT_EQ(kept.definition.storeSpecificId, "gp.vip");
            EXPECT_EQ(kept.definition.type, 2);
            EXPECT_EQ(kept.receipt, "{}");
        }
    }
}

}  // namespace
