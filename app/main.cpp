// The game executable: the game in a window, or headless for scripted runs.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/files.h"
#include "input_script.h"
#include "options.h"
#include "run_report.h"
#include "runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    // The data folder's own flag, as the platform layer reads it.
    bool dataFlagOk = engine::Files::takeCommandLineFlag(args);
    std::string error;
    std::optional<Options> options = parseOptions(args, error);
    if (!dataFlagOk) error = std::string(engine::Files::kDataDirFlag) + " needs a value";
    if (!options || !dataFlagOk) {
        std::fprintf(stderr, "platformer: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (!options->dataDir.empty()) engine::Files::setDataDirectory(options->dataDir);
    if (!options->contentDir.empty()) engine::Content::setDirectory(options->contentDir);

    std::optional<InputScript> input;
    if (!options->inputFile.empty()) {
        input = readInputScript(options->inputFile, error);
        if (!input) {
            std::fprintf(stderr, "platformer: --input: %s\n", error.c_str());
            return 2;
        }
    }

    RunReport report = runGame(*options, input ? &*input : nullptr);
    printReport(report, stdout);
    // A report asked for and not written is a failed run: a script reading it must not take an old one.
    if (!options->reportFile.empty() && !writeReport(report, options->reportFile, error)) {
        std::fprintf(stderr, "platformer: --report: %s\n", error.c_str());
        return 1;
    }
    return report.exitCode;
}
