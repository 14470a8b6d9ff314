/*
 * Checks how TavoResManager loads and caches sprites named as atlas, slash, sprite, using the
 * fixture resources. A sprite missing from an existing atlas is a null result that is remembered,
 * while a name without an atlas or with an unknown one throws.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "foundation/core/TavoResManager.h"

using engine::testing::Harness;

TEST(TavoResManagerTest, AtlasesAndSpritesAreCachedMissesIncluded) {
    Harness h({.resources = QUORREL_TESTS_DIR "/engine/fixtures/resources", .scene = ""});
    auto& res = Vastrel::TavoResManager::Instance();
    // The manager is a singleton, so earlier entries would spoil the cache counts below.
    res.ResetForTest();
    const engine::SpriteDef* white = res.LoadSprite("Common/white");
    const engine::SpriteDef* pill = res.LoadSprite("Common/pill");
    ASSERT_TRUE(white && pill);
    EXPECT_EQ(res.atlasDic.size(), 1u) << "one atlas load for two sprites";
    EXPECT_EQ(res.LoadSprite("Common/white"), white);
    EXPECT_EQ(res.LoadSprite("Common/nothing"), nullptr);
    EXPECT_EQ(res.SpriteList.count("Common/nothing"), 1u) << "the miss is cached";
    EXPECT_THROW(res.LoadSprite("white"), Vastrel::SpriteLoadError);
    EXPECT_THROW(res.LoadSprite("NoAtlas/white"), Vastrel::SpriteLoadError);
    res.ResetForTest();
}
