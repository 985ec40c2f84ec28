/*
 * Checks the command line in three independent passes over argv: one answers help and version
 * requests, one refuses what is neither a known Qt option nor its value, and one refuses whatever
 * argument is present. An empty optional means the pass found nothing to act on; otherwise the
 * value is 0 after an answer or kUsageError after a refusal. Output goes to the stream the caller
 * hands in, and argv is left unchanged.
 */
#include "app/CommandLine.h"

#include "res/ProgramName.h"
#include "res/StartDir.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

namespace {

void Usage(std::ostream& out) {
    out << "Usage: " << StartDir::kCommand << " [--help | --version]\n";
}

// The options that Qt documents for its applications on X11 and Wayland, each with one dash or
// two: those followed by a value, those that stand alone, and those given as name=value.
constexpr std::array<std::string_view, 16> kQtWithValue = {"platform",
                                                           "platformpluginpath",
                                                           "platformtheme",
                                                           "plugin",
                                                           "qwindowgeometry",
                                                           "geometry",
                                                           "qwindowtitle",
                                                           "title",
                                                           "qwindowicon",
                                                           "icon",
                                                           "session",
                                                           "style",
                                                           "stylesheet",
                                                           "display",
                                                           "name",
                                                           "visual"};
constexpr std::array<std::string_view, 6> kQtAlone = {"reverse", "testability", "widgetcount",
                                                      "nograb",  "dograb",      "sync"};
// Each entry keeps its "=", so "style=x" matches here by prefix, while a bare "style" must be
// found in kQtWithValue and take the next argument.
constexpr std::array<std::string_view, 3> kQtAssigned = {"style=", "stylesheet=", "qmljsdebugger="};

template <std::size_t N>
bool Names(const std::array<std::string_view, N>& names, std::string_view option) {
    return std::find(names.begin(), names.end(), option) != names.end();
}

int Refuse(const char* arg, std::ostream& err) {
    err << StartDir::kCommand << ": unknown option '" << arg << "'\n";
    Usage(err);
    return CommandLine::kUsageError;
}

} // namespace

std::optional<int> CommandLine::Answer(int argc, const char* const* argv, std::ostream& out) {
    // The first match wins wherever it stands, even after an unknown option or in the place of
    // another option's value.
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

std::optional<int> CommandLine::RefuseUnknown(int argc, const char* const* argv,
                                              std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        // Refuses an empty argument, a lone "-" and a plain word; the length test also makes
        // reading option[1] below valid.
        if (option.size() < 2 || option[0] != '-') {
            return Refuse(argv[i], err);
        }
        // "-style" and "--style" both become "style"; a bare "--" becomes empty, matches no list
        // and is refused.
        option.remove_prefix(option[1] == '-' ? 2 : 1);
        const bool assigned =
            std::any_of(kQtAssigned.begin(), kQtAssigned.end(), [&](std::string_view name) {
                return option.substr(0, name.size()) == name;
            });
        // The value is skipped unchecked, even if it starts with a dash. With no argument left, as
        // in a final "-title", the option falls through to the refusal.
        if (Names(kQtWithValue, option) && i + 1 < argc) {
            ++i;
        } else if (!assigned && !Names(kQtAlone, option)) {
            return Refuse(argv[i], err);
        }
    }
    return std::nullopt;
}

std::optional<int> CommandLine::RefuseTheRest(int argc, const char* const* argv,
                                              std::ostream& err) {
    // Only the first remaining argument is named in the message, however many there are.
    if (argc < 2) {
        return std::nullopt;
    }
    return Refuse(argv[1], err);
}
