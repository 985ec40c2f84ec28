// Two copies of the program in one start directory: the real program runs as a process of its
// own, the copy under test here, as in the other whole-program tests. The second copy must
// end without writing, so that the first one's save at exit is the only one; a copy that was
// killed must not keep the next one out.
#include "tests/whole/ProgramPlayer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

constexpr int kStartTimeoutMs = 30000; // the sanitizer build starts slowly

} // namespace

class SecondCopyTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = NewStartDirectory();
        QVERIFY(m_dir);
    }
    void cleanup() {
        m_first.reset(); // kills a copy that a failed case left running
        m_dir.reset();
    }

    void aSecondCopySaysTheFirstRunsThereAndEndsWritingNothing();
    void aCopyThatWasKilledDoesNotKeepTheNextOneOut();
    void aLockFileThatNoCopyHoldsNeverKeepsThePlayerOutUnawares_data();
    void aLockFileThatNoCopyHoldsNeverKeepsThePlayerOutUnawares();

private:
    QString Dir() const { return m_dir->path(); }
    QString ScoresPath() const { return m_dir->filePath("scores.dat"); }
    QString LockPath() const { return m_dir->filePath("scores.dat.lock"); }

    // Starts the program itself in the start directory and waits for its main menu.
    void StartFirstCopy() {
        m_first = std::make_unique<QProcess>();
        m_first->setWorkingDirectory(Dir());
        m_first->setProcessChannelMode(QProcess::ForwardedChannels);
        m_first->start(QStringLiteral(ZORVIK_STAGE_DIR "/zorvik"), QStringList());
        QVERIFY(m_first->waitForStarted(kStartTimeoutMs));
        QVERIFY(XDoTool({"search", "--sync", "--onlyvisible", "--pid",
                         QString::number(m_first->processId()), "--name", "Zorvik"}));
        QVERIFY(QFileInfo::exists(LockPath()));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_first;
};

void SecondCopyTest::aSecondCopySaysTheFirstRunsThereAndEndsWritingNothing() {
    StartFirstCopy();
    if (QTest::currentTestFailed()) {
        return;
    }
    const QStringList before = Listing(Dir());

    QString text;
    CPlayer second;
    second.Then("message", [&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        text = box->text();
        QCOMPARE(box->buttons().size(), 1);
        box->button(QMessageBox::Ok)->click();
    });
    RunProgramIn(Dir(), second);

    QCOMPARE(second.m_seen, QStringList{"message"});
    QVERIFY2(text.contains("already running") && text.contains(QDir(Dir()).canonicalPath()),
             qPrintable(text));
    QVERIFY2(text.contains(QDir(Dir()).canonicalPath() + "/scores.dat.lock"), qPrintable(text));
    QCOMPARE(Listing(Dir()), before);
    QVERIFY(!QFileInfo::exists(ScoresPath()));

    // The first copy quits from its menu by the keyboard, through the X server, and saves.
    QVERIFY(XDoTool({"search", "--onlyvisible", "--pid", QString::number(m_first->processId()),
                     "--name", "Zorvik", "windowfocus", "--sync"}));
    QVERIFY(XDoTool({"key", "--clearmodifiers", "Escape"}));
    QVERIFY(m_first->waitForFinished(kStartTimeoutMs));
    QCOMPARE(m_first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(ReadAll(ScoresPath()).size(), 122); // the defaults
    QVERIFY(!QFileInfo::exists(LockPath()));
}

void SecondCopyTest::aCopyThatWasKilledDoesNotKeepTheNextOneOut() {
    StartFirstCopy();
    if (QTest::currentTestFailed()) {
        return;
    }
    m_first->kill();
    QVERIFY(m_first->waitForFinished(kStartTimeoutMs));
    QVERIFY2(QFileInfo::exists(LockPath()), "the killed copy leaves its lock behind");

    CPlayer next;
    next.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    RunProgramIn(Dir(), next);

    QCOMPARE(next.m_seen, QStringList{"menu"});
    QCOMPARE(ReadAll(ScoresPath()).size(), 122);
    QVERIFY(!QFileInfo::exists(LockPath()));
}

void SecondCopyTest::aLockFileThatNoCopyHoldsNeverKeepsThePlayerOutUnawares_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("mentioned"); // in the message; none: the menu shows
    QTest::newRow("empty: taken over") << "empty" << QStringList();
    QTest::newRow("garbage: taken over") << "garbage" << QStringList();
    QTest::newRow("a directory: named") << "directory" << QStringList{"scores.dat.lock"};
    QTest::newRow("a FIFO: named") << "fifo" << QStringList{"scores.dat.lock"};
    QTest::newRow("another host's: host and file named")
        << "host" << QStringList{"faraway", "delete", "scores.dat.lock"};
}

void SecondCopyTest::aLockFileThatNoCopyHoldsNeverKeepsThePlayerOutUnawares() {
    QFETCH(QString, kind);
    QFETCH(QStringList, mentioned);
    const QByteArray lock = QFile::encodeName(LockPath());
    if (kind == "directory") {
        QVERIFY(QDir().mkdir(LockPath()));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(lock.constData(), 0600), 0);
    } else {
        QFile file(LockPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kind == "host" ? "4242\nzorvik\nfaraway\n" : kind == "garbage" ? "%&!" : "");
    }

    QString text;
    CPlayer player;
    if (mentioned.isEmpty()) {
        player.Then("menu", [](QWidget* menu) { Click(menu, "E&xit"); });
    } else {
        player.Then("message", [&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
    }
    RunProgramIn(Dir(), player);

    QVERIFY(player.Finished());
    QCOMPARE(player.m_seen.size(), 1);
    for (const QString& word : mentioned) {
        QVERIFY2(text.contains(word), qPrintable(text));
    }
    // A copy that ran saved and released its lock; one that did not wrote nothing.
    QCOMPARE(QFileInfo::exists(ScoresPath()), mentioned.isEmpty());
    QCOMPARE(QFileInfo(LockPath()).exists() || QFileInfo(LockPath()).isSymLink(),
             !mentioned.isEmpty());
}

QTEST_MAIN(SecondCopyTest)
#include "SecondCopyTest.moc"
