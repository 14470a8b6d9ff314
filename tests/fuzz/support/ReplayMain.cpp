// Feeds every file named on the command line, or found in a folder named there, to the entry
// point of the harness named first, in name order: the fuzzer's corpus replayed by an ordinary
// build. A crash, a sanitizer report or an exception the entry point lets escape ends the run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ReplayEntries.h"

namespace {

Quorrel::Fuzz::FuzzEntry entryOf(std::string_view harness) {
    for (const auto* e = Quorrel::Fuzz::kReplayEntries; !e->harness.empty(); ++e)
        if (e->harness == harness) return e->entry;
    return nullptr;
}

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& place) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(place)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(place))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else {
        files.push_back(place);
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s HARNESS CORPUS_FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    const Quorrel::Fuzz::FuzzEntry entry = entryOf(argv[1]);
    if (entry == nullptr) {
        std::fprintf(stderr, "no harness %s; there are:", argv[1]);
        for (const auto* e = Quorrel::Fuzz::kReplayEntries; !e->harness.empty(); ++e)
            std::fprintf(stderr, " %.*s", static_cast<int>(e->harness.size()), e->harness.data());
        std::fprintf(stderr, "\n");
        return 2;
    }
    size_t replayed = 0;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path place = argv[i];
        if (!std::filesystem::exists(place)) {
            std::fprintf(stderr, "no corpus at %s\n", place.c_str());
            return 2;
        }
        for (const auto& file : inputsOf(place)) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 2;
            }
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
            std::fprintf(stderr, "replaying %s\n", file.c_str());
            entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "the corpus holds no input\n");
        return 1;
    }
    std::printf("replayed %zu inputs\n", replayed);
    return 0;
}
