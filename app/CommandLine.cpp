#include "app/CommandLine.h"

#include "res/ProgramName.h"
#include "res/StartDir.h"

#include <ostream>
#include <string_view>

namespace {

void Usage(std::ostream& out) {
    out << "Usage: " << StartDir::kCommand << " [--help | --version]\n";
}

} // namespace

std::optional<int> CommandLine::Answer(int argc, const char* const* argv, std::ostream& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(out);
            out << "Pop the rising bubbles before they escape over the top.\n\n"
                << "  --help     show this help and exit\n"
                << "  --version  show the version and exit\n\n"
                << "See " << StartDir::kCommand << "(6) for where the scores are kept.\n";
            return 0;
        }
        if (arg == "--version") {
            out << kProgramName << " " << ZORVIK_VERSION << "\n";
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> CommandLine::RefuseTheRest(int argc, const char* const* argv,
                                              std::ostream& err) {
    if (argc < 2) {
        return std::nullopt;
    }
    err << StartDir::kCommand << ": unknown option '" << argv[1] << "'\n";
    Usage(err);
    return kUsageError;
}
