/*
 * Checks how request texts are masked before they are logged. hidden() is compared with the exact
 * text expected, and isSecret() with names on either side of its rule.
 */
#include <gtest/gtest.h>

#include "tools/gameserver/SecretMembers.h"

using Quorrel::GameServer::SecretMembers;

TEST(SecretMembers, HidesEverySecretMemberAtAnyDepthAndKeepsTheRest) {
    // Masked JSON is written out anew with its keys sorted, so "Lv" moves ahead of "accessToken"
    // in the nested text. A text that is not JSON but names a secret is replaced whole by its
    // length, here 15 bytes.
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"{\"socialId\":\"fb-42\",\"socialToken\":\"abc.def\"}",
         "{\"socialId\":\"fb-42\",\"socialToken\":\"(hidden)\"}"},
        {"{\"a\":[{\"purchaseToken\":\"t1\"},{\"Password\":\"p\"}],\"b\":{\"clientSecret\":\"s\"}}",
         "{\"a\":[{\"purchaseToken\":\"(hidden)\"},{\"Password\":\"(hidden)\"}],\"b\":{\"clientSecret\":\"("
         "hidden)\"}}"},
        // A member holding a JSON text of its own, as a cloud copy's "data".
        {"{\"data\":\"{\\\"accessToken\\\":\\\"t2\\\",\\\"Lv\\\":3}\"}",
         "{\"data\":\"{\\\"Lv\\\":3,\\\"accessToken\\\":\\\"(hidden)\\\"}\"}"},
        {"{\"playerId\":\"p1\",\"score\":12}", "{\"playerId\":\"p1\",\"score\":12}"},
        {"{\"message\":\"a tokenless note\"}", "{\"message\":\"a tokenless note\"}"},
        {"socialToken=abc", "(15 bytes naming a secret member)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SecretMembers::hidden(c.text), c.logged) << c.text;
}

TEST(SecretMembers, TellsSecretNamesByTheirEnding) {
    for (const char* name : {"socialToken", "token", "PURCHASETOKEN", "password", "appSecret"})
        EXPECT_TRUE(SecretMembers::isSecret(name)) << name;
    // "tokens" contains a secret name but does not end in one, so it stays visible.
    for (const char* name : {"socialId", "tokens", "data", "playerId", "key"})
        EXPECT_FALSE(SecretMembers::isSecret(name)) << name;
}
