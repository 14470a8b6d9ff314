// Encrypts an authored table (TSV) into its resource form, or deciphers one back. The table
// key comes from the settings file only and is never printed.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/platform/Files.h"
#include "foundation/data/SecurityUtil.h"
#include "foundation/tables/TableError.h"
#include "foundation/tables/TableSource.h"

namespace {

// Runs one conversion as a chain of early returns: arguments, settings file, key, input,
// conversion, output. The whole input and result are held in memory, and the output is not touched
// until every earlier stage has succeeded. Wrong arguments exit with 2, a reported failure with 1
// and success with 0.
int usage() {
    std::fputs("usage: tablecrypt [--settings FILE] encrypt|decrypt IN OUT   (OUT - is standard output)\n",
               stderr);
    return 2;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "tablecrypt: %s\n", message.c_str());
    return 1;
}

bool writeOut(const std::string& out, const std::string& data) {
    // Standard output counts as written only once the flush succeeds, because fwrite may merely
    // have filled the buffer.
    if (out == "-")
        return std::fwrite(data.data(), 1, data.size(), stdout) == data.size() && std::fflush(stdout) == 0;
    return engine::Files::writeAtomic(out, data);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path settings = std::filesystem::path(QUORREL_RESOURCES_DIR) / "Settings" / "build.json";
    if (args.size() >= 2 && args[0] == "--settings") {
        settings = args[1];
        // After the erase the mode, input and output sit at 0, 1 and 2 with or without the option.
        // The references below must be bound after it, since erasing shifts the elements.
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 3 || (args[0] != "encrypt" && args[0] != "decrypt")) return usage();
    const std::string& mode = args[0];
    const std::string& in = args[1];
    const std::string& out = args[2];

    if (!engine::Settings::mergeFile(settings))
        return fail("cannot read the settings file " + settings.string());
    const std::string key = engine::Settings::getString("keys.table");
    if (key.size() != 32) return fail("the setting keys.table must hold 32 characters");

    const auto text = engine::Files::read(in);
    if (!text) return fail("cannot read " + in);
    try {
        std::string result;
        if (mode == "encrypt") {
            // Only encryption checks the table, under the file's name without folder or extension:
            // data/Level.tsv is checked as Level.
            Vastrel::TableSource::Check(std::filesystem::path(in).stem().string(), *text, in);
            result = Vastrel::Data::SecurityUtil::Encrypt(*text, key);
        } else {
            result = Vastrel::Data::SecurityUtil::Decrypt(*text, key);
        }
        if (!writeOut(out, result)) return fail("cannot write " + out);
    } catch (const Vastrel::TableError& e) {
        return fail(e.what());
    } catch (const Vastrel::Data::CipherError& e) {
        return fail(in + ": cannot decipher: " + e.what());
    }
    return 0;
}
