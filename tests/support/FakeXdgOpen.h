#pragma once

// A stand-in for xdg-open in a directory of the test's own, put first on PATH: it notes the one
// argument it was given in "asked" beside itself (with no other program: PATH may hold only it),
// says on standard error that it found no viewer, and ends with `ending` (a line of shell: "exit 3"
// as xdg-open without a browser).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

inline bool WriteFakeXdgOpen(const QString& dir, const QByteArray& ending) {
    QFile script(QDir(dir).filePath(QStringLiteral("xdg-open")));
    const QByteArray text = "#!/bin/sh\n"
                            "printf '%s' \"$1\" >\"${0%/*}/asked\"\n"
                            "echo \"xdg-open: no method available for opening '$1'\" >&2\n" +
                            ending + "\n";
    return script.open(QIODevice::WriteOnly) && script.write(text) == text.size() &&
           script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
