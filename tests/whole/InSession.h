#pragma once

// A test program that needs a desktop session of its own (see session.sh): started outside
// one, it runs itself again inside a new one, which ends with it.
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <unistd.h>
#include <vector>

template <typename Test> int RunInSession(const char* kind, int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("ZORVIK_SESSION")) {
        std::vector<char*> args{const_cast<char*>("session.sh"), const_cast<char*>(kind)};
        args.insert(args.end(), argv, argv + argc);
        args.push_back(nullptr);
        execv(ZORVIK_SESSION_SCRIPT, args.data());
        std::perror(ZORVIK_SESSION_SCRIPT);
        return 1;
    }
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
