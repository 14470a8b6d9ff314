/*
 * Tests the two ways of fetching a file: Downloader::Download, a task that reports failure to its
 * caller, and TavoDownloadManager, a queue that works through its tasks frame by frame. Both run
 * over a fake transport whose answers are set with serve(). The rule they share is that a failed
 * fetch leaves an existing file as it was and no new one behind. The body limit is set to 64
 * bytes, so 65 are enough to go past it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ServerStandIn.h"
#include "engine/core/Log.h"
#include "online/Downloader.h"
#include "online/TavoDownloadManager.h"

using Vastrel::Downloader;
using Vastrel::Download::TavoDownloadManager;
namespace fs = std::filesystem;

using engine::testing::Harness;

namespace {

constexpr const char* kFile = "https://files.example.org/Fix/9/md5.txt";

class Downloads : public ::testing::Test {
  protected:
    void SetUp() override {
        // The transport is global, so TearDown takes it out again. The log memory is cleared
        // because tests count error lines from zero.
        Vastrel::Util::SetHttpTransport(http);
        engine::Log::clearMemory();
    }
    void TearDown() override { Vastrel::Util::SetHttpTransport(nullptr); }

    void serve(const std::string& url, long status, std::string body) {
        // Status and body are captured by value, since the answer is built when the request is
        // made, after serve() has returned. Serving the same address again replaces the earlier
        // answer.
        http->route("GET", url, [status, body](const engine::HttpRequest&) {
            return engine::HttpResponse::reply(status, body);
        });
    }
    // Only names the folder. A test that puts a file there first has to create it, while a
    // download makes the folders it needs.
    std::string folder() const { return h.dataFolder().string() + "/Fix/9"; }
    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    /// Files left in `dir`, temporary ones included.
    static size_t filesIn(const fs::path& dir) {
        // Looks at one level only and skips folders. The iterator throws if the folder does not
        // exist, so use this after something has created it.
        size_t n = 0;
        for (auto& e : fs::directory_iterator(dir)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }

    Harness h{{.settings = {{"store", "GP"}, {"net.maxBodyBytes", "64"}}, .scene = ""}};
    std::shared_ptr<engine::FakeHttp> http = std::make_shared<engine::FakeHttp>();
};

TEST_F(Downloads, DownloadMakesMissingFoldersAndReplacesTheFile) {
    serve(kFile, 200, "abc");
    const std::string target = folder() + "/deep/md5.txt";
    auto first = Downloader::Download(kFile, 30, target);
    ASSERT_TRUE(finish(h, first));
    EXPECT_EQ(failureOf(first), "");
    EXPECT_EQ(contents(target), "abc");

    serve(kFile, 200, "defg");
    auto second = Downloader::Download(kFile, 30, target);
    ASSERT_TRUE(finish(h, second));
    EXPECT_EQ(contents(target), "defg");
    // One file after two downloads shows that the second replaced the first and left no temporary
    // file beside it.
    EXPECT_EQ(filesIn(folder() + "/deep"), 1u);
    EXPECT_EQ(http->requests().back().timeoutSeconds, 30);
    EXPECT_TRUE(http->requests().back().certificateCheck);
}

TEST_F(Downloads, FailedFetchesKeepTheOldFileAndWriteNothingElse) {
    const std::string target = folder() + "/creative.png";
    fs::create_directories(folder());
    std::ofstream(target) << "old";
    struct Case {
        const char* what;
        long status;
        std::string body;
    };
    // A cut transfer reaches the client as a failed exchange; the 65-byte body passes the bound.
    for (const Case& c : {Case{"404", 404, "missing"}, Case{"bound", 200, std::string(65, 'x')}}) {
        // The two cases fail in different ways, one by its status and one by 65 bytes against a
        // limit of 64. The caller sees the same message for both, and the address appears in the
        // log.
        serve(kFile, c.status, c.body);
        auto task = Downloader::Download(kFile, 30, target);
        ASSERT_TRUE(finish(h, task)) << c.what;
        EXPECT_EQ(failureOf(task), "Network Get Error") << c.what;
        EXPECT_EQ(contents(target), "old") << c.what;
        EXPECT_EQ(filesIn(folder()), 1u) << c.what;
    }
    EXPECT_EQ(engine::Log::count(std::string("Network Get ") + kFile + " Error: ", engine::LogLevel::Error),
              2u);

    // Here the exchange itself fails, so there is no status to judge. The result must look the
    // same to the caller.
    http->route("GET", kFile, [](const engine::HttpRequest&) {
        return engine::HttpResponse::failure(engine::HttpError::Other,
                                             "transfer closed with bytes remaining");
    });
    auto cut = Downloader::Download(kFile, 30, target);
    ASSERT_TRUE(finish(h, cut));
    EXPECT_EQ(failureOf(cut), "Network Get Error");
    EXPECT_EQ(contents(target), "old");
}

TEST_F(Downloads, DownloadToAPathWithoutFolderFailsAfterTheFetch) {
    serve(kFile, 200, "abc");
    // The target has no folder part. The request count of 1 shows that this is found out only once
    // the answer is in, and the last check looks in the working directory, where such a path would
    // end up.
    auto task = Downloader::Download(kFile, 30, "md5.txt");
    ASSERT_TRUE(finish(h, task));
    EXPECT_TRUE(task.failed());
    EXPECT_EQ(http->requests().size(), 1u);
    EXPECT_FALSE(fs::exists("md5.txt"));
}

TEST_F(Downloads, AddTaskNamesTheFileAfterTheAddress) {
    struct Case {
        std::string url, savePath, expected;
    };
    const std::string dir = folder();
    TavoDownloadManager* manager = TavoDownloadManager::Instance();
    // What follows the last slash of the address is added to the save path as the file name:
    // a/b.bin with dir gives dir/b.bin. An address without a slash adds nothing, so the save path
    // is then taken as the full file name.
    for (const Case& c : {Case{kFile, dir, dir + "/md5.txt"}, Case{"md5.txt", dir + "/x.txt", dir + "/x.txt"},
                          Case{"https://files.example.org/a/b.bin", dir, dir + "/b.bin"}}) {
        manager->AddTask(c.url, c.savePath);
        EXPECT_EQ(manager->Pending().back().savePath, c.expected) << c.url;
        EXPECT_FALSE(manager->Pending().back().finshCallBack);
    }
    // Adding only queues; requests go out when frames are stepped.
    EXPECT_EQ(http->requests().size(), 0u);
}

TEST_F(Downloads, QueueStartsOneTaskPerFrameWithAFrameBetweenTasks) {
    serve("https://files.example.org/a", 200, "a");
    serve("https://files.example.org/b", 200, "b");
    TavoDownloadManager* manager = TavoDownloadManager::Instance();
    std::vector<std::string> done;
    auto record = [&done](std::string url) { done.push_back(url); };
    manager->AddTask("https://files.example.org/a", folder(), record);
    manager->AddTask("https://files.example.org/b", folder(), record);
    EXPECT_EQ(http->requests().size(), 0u);

    h.step();  // starts the first
    EXPECT_EQ(http->requests().size(), 1u);
    h.step();  // its answer arrives before the frame step, which then only stops watching it
    ASSERT_EQ(done.size(), 1u);
    // Still one request: the frame that ends a task does not start the next, which is why the
    // second needs a step of its own.
    EXPECT_EQ(http->requests().size(), 1u);
    h.step();  // starts the second
    EXPECT_EQ(http->requests().size(), 2u);
    // Spare frames for the second answer to arrive and for the queue to notice that it is empty.
    h.step(3);
    EXPECT_EQ(done, (std::vector<std::string>{"https://files.example.org/a", "https://files.example.org/b"}));
    EXPECT_TRUE(manager->IsAllFinish());
    EXPECT_EQ(contents(folder() + "/b"), "b");
    EXPECT_EQ(manager, TavoDownloadManager::Instance());
}

TEST_F(Downloads, QueuedFailuresCallBackAndWriteNoFile) {
    TavoDownloadManager* manager = TavoDownloadManager::Instance();
    fs::create_directories(folder());
    std::ofstream(folder() + "/big") << "old";
    serve("https://files.example.org/missing", 404, "");
    serve("https://files.example.org/big", 200, std::string(65, 'x'));
    std::vector<std::string> done;
    // The callback receives only the address and is called after failures too, so it cannot tell
    // success from failure; the file on disk and the log do.
    auto record = [&done](std::string url) { done.push_back(url); };
    manager->AddTask("https://files.example.org/missing", folder(), record);
    manager->AddTask("https://files.example.org/big", folder(), record);
    // The first failure must not block the queue: the second task still has to run and call back.
    ASSERT_TRUE(h.runUntil([&] { return done.size() == 2; }, 2));
    EXPECT_EQ(done.front(), "https://files.example.org/missing");
    EXPECT_FALSE(fs::exists(folder() + "/missing"));
    EXPECT_EQ(contents(folder() + "/big"), "old");
    // Only the old big file is left, so neither failure left a partial or temporary file.
    EXPECT_EQ(filesIn(folder()), 1u);
    EXPECT_EQ(engine::Log::count("TavoDownload StartDownload request.SendWebRequest error",
                                 engine::LogLevel::Error),
              2u);
}

}  // namespace
