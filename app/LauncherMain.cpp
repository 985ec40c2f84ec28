// The installed game: the same program, started in the player's own directory (see
// CPlayerDataDir) instead of wherever it was called from, which it never writes.
#include "app/CPlayerDataDir.h"
#include "app/GameStart.h"
#include "res/ProgramName.h"
#include "res/StartDir.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The installed effects and help page, found from the program's own place so that an install
// under any prefix, or unpacked anywhere, finds its own copies.
std::filesystem::path InstalledData() {
    const std::filesystem::path bindir =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    return (bindir / ZORVIK_DATA_FROM_BINDIR).lexically_normal();
}

// No other place is tried: the player's scores belong in this one directory.
int Refuse(const std::string& problem) {
    //: Message box at start; %1 the program's name, %2 the folder and what went wrong there.
    const QString text =
        QCoreApplication::translate("Messages", "%1 cannot set up its data directory:\n%2")
            .arg(QString::fromUtf8(kProgramName),
                 QFile::decodeName(QByteArray::fromStdString(problem)));
    std::fprintf(stderr, "%s: %s\n", StartDir::kCommand, qPrintable(text.section(QChar('\n'), 1)));
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kProgramName), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return EXIT_FAILURE;
}

// Sets up the player's data directory and makes it current.
std::optional<int> EnterDataDir() {
    const std::filesystem::path dataDir =
        CPlayerDataDir::Locate(Variable("XDG_DATA_HOME"), Variable("HOME"));
    const std::string problem = CPlayerDataDir::Prepare(dataDir, InstalledData());
    if (!problem.empty()) {
        return Refuse(problem);
    }
    std::error_code error;
    std::filesystem::current_path(dataDir, error);
    if (error) {
        return Refuse(dataDir.string() + ": " + error.message());
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    return GameStart::Run(argc, argv, EnterDataDir);
}
