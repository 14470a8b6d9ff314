/*
 * Checks that the headless platform's record of opened links is bounded: once the limit is passed
 * the oldest entries drop out, the newest stay, and the record still works after being cleared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/HeadlessPlatform.h"

TEST(OpenedUrlsLimit, ManyLinksKeepOnlyTheNewest) {
    engine::HeadlessPlatform platform(std::filesystem::temp_directory_path() /
                                      ("quorrel-opened-urls-" + std::to_string(::getpid())));
    const size_t limit = decltype(platform.openedUrls)::limit;
    const size_t total = limit + 250;
    for (size_t i = 0; i < total; ++i) platform.openUrl("https://example.org/" + std::to_string(i));
    ASSERT_EQ(platform.openedUrls.size(), limit);
    // With 250 links more than the limit, numbers 0 to 249 have fallen out, so the first one kept
    // is number 250.
    EXPECT_EQ(platform.openedUrls.front(), "https://example.org/" + std::to_string(total - limit));
    EXPECT_EQ(platform.openedUrls.back(), "https://example.org/" + std::to_string(total - 1));
    platform.openedUrls.clear();
    platform.openUrl("https://example.org/p");
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{"https://example.org/p"});
}
