/*
 * Checks that deposits stop at 1500 and that a withdrawal moves the whole bank into the wallet.
 */
#include "foundation/data/DataMngHelp.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;
using Quorrel::PlayerData;

namespace {

class PiggyBank : public testrecords::RecordTest {};

}  // namespace

TEST_F(PiggyBank, DepositsCapAndTheFullFlagLagsOneDeposit) {
    auto& p = DataMng::Instance().PlayerData;
    p.BankCash = 1480;
    p.addBankCash();
    EXPECT_EQ(p.BankCash, 1500);
    // The deposit that reaches 1500 leaves the flag false; the next one, finding the bank at its
    // cap, sets it.
    EXPECT_FALSE(p.IsBankCashFull);
    p.addBankCash();
    EXPECT_EQ(p.BankCash, 1500);
    EXPECT_TRUE(p.IsBankCashFull);
    p.Cash = 10;
    p.getBankCash();
    EXPECT_EQ(p.Cash, 1510);
    EXPECT_EQ(p.BankCash, 0);
    EXPECT_TRUE(p.hasGotPiggyBank);
}
