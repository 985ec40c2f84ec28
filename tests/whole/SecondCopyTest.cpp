// Two copies of the program in one start directory: the real program runs as a process of its
// own, the copy under test here, as in the other whole-program tests. The second copy must
// end without writing, so that the first one's save at exit is the only one; a copy that was
// killed must not keep the next one out.
#include "tests/whole/ProgramPlayer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 30000; // the sanitizer build starts slowly

// A file that a lock's name must never write.
const QByteArray kNotes = "the player's notes\n";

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
    void aCopyWhoseFileIsTheFirstOnesThroughALinkIsKeptOut_data();
    void aCopyWhoseFileIsTheFirstOnesThroughALinkIsKeptOut();
    void aLockFileThatNoCopyHoldsNeverKeepsThePlayerOutUnawares_data();
    void aLockFileThatNoCopyHoldsNeverKeepsThePlayerOutUnawares();

private:
    QString Dir() const { return m_dir->path(); }
    QString ScoresPath() const { return m_dir->filePath("scores.dat"); }
    QString LockPath() const { return m_dir->filePath("scores.dat.lock"); }

    // Starts the program itself in `dir` (the start directory) and waits for its main menu
    // and its lock, `lock` (the one beside the start directory's "scores.dat").
    void StartFirstCopy(const QString& dir = QString(), const QString& lock = QString()) {
        m_first = std::make_unique<QProcess>();
        m_first->setWorkingDirectory(dir.isEmpty() ? Dir() : dir);
        m_first->setProcessChannelMode(QProcess::ForwardedChannels);
        m_first->start(QStringLiteral(ZORVIK_STAGE_DIR "/zorvik"), QStringList());
        QVERIFY(m_first->waitForStarted(kStartTimeoutMs));
        QVERIFY(XDoTool({"search", "--sync", "--onlyvisible", "--pid",
                         QString::number(m_first->processId()), "--name", "Zorvik"}));
        QVERIFY(QFileInfo::exists(lock.isEmpty() ? LockPath() : lock));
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

void SecondCopyTest::aCopyWhoseFileIsTheFirstOnesThroughALinkIsKeptOut_data() {
    QTest::addColumn<bool>("firstLinked"); // the first copy's name is a link too
    QTest::newRow("both names link to a third folder's file") << true;
    QTest::newRow("the second's name links to the first's file") << false;
}

// The lock stands beside the file a save writes, so that a link does not make a second one.
void SecondCopyTest::aCopyWhoseFileIsTheFirstOnesThroughALinkIsKeptOut() {
    QFETCH(bool, firstLinked);
    const std::unique_ptr<QTemporaryDir> second = NewStartDirectory();
    QTemporaryDir third;
    QVERIFY(second && third.isValid());
    const QString target =
        firstLinked ? QDir(third.path()).canonicalPath() + "/scores.dat" : ScoresPath();
    QVERIFY(WriteScoresFile(QFileInfo(target).path(), 0, 500));
    const QByteArray old = ReadAll(target);
    if (firstLinked) {
        QVERIFY(QFile::link(target, ScoresPath()));
    }
    QVERIFY(QFile::link(target, second->filePath("scores.dat")));
    const QString lock = QDir(QFileInfo(target).path()).canonicalPath() + "/scores.dat.lock";
    StartFirstCopy(Dir(), lock);
    if (QTest::currentTestFailed()) {
        return;
    }

    QString text;
    CPlayer copy;
    copy.Then("message", [&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    RunProgramIn(second->path(), copy);
    QCOMPARE(copy.m_seen, QStringList{"message"});
    QVERIFY2(text.contains("already running") && text.contains(lock), qPrintable(text));
    QVERIFY(!QFileInfo(second->filePath("scores.dat.lock")).exists());

    QVERIFY(XDoTool({"search", "--onlyvisible", "--pid", QString::number(m_first->processId()),
                     "--name", "Zorvik", "windowfocus", "--sync"}));
    QVERIFY(XDoTool({"key", "--clearmodifiers", "Escape"}));
    QVERIFY(m_first->waitForFinished(kStartTimeoutMs));
    QCOMPARE(ReadAll(target), old); // saved by the first copy alone, through its link
    QVERIFY(QFileInfo(second->filePath("scores.dat")).isSymLink());
    QVERIFY(!QFileInfo::exists(lock));
    QVERIFY(!QFileInfo(LockPath()).exists());
}

void SecondCopyTest::aLockFileThatNoCopyHoldsNeverKeepsThePlayerOutUnawares_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("mentioned"); // in the message; none: the menu shows
    QTest::newRow("empty: taken over") << "empty" << QStringList();
    QTest::newRow("garbage: taken over") << "garbage" << QStringList();
    QTest::newRow("a directory: named") << "directory" << QStringList{"scores.dat.lock"};
    QTest::newRow("a FIFO: named") << "fifo" << QStringList{"scores.dat.lock"};
    QTest::newRow("a hard link to another file: named")
        << "hard link" << QStringList{"scores.dat.lock"};
    QTest::newRow("another user's file: named") << "nobody's" << QStringList{"scores.dat.lock"};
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
    } else if (kind == "hard link") {
        QFile notes(m_dir->filePath("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write(kNotes) == kNotes.size());
        notes.close();
        QVERIFY(::link(QFile::encodeName(notes.fileName()).constData(), lock.constData()) == 0);
    } else if (kind == "nobody's") {
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || !nobody) {
            QSKIP("needs root and the user nobody");
        }
        QFile file(LockPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(::chown(lock.constData(), nobody->pw_uid, nobody->pw_gid) == 0);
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
    if (kind == "hard link") {
        QCOMPARE(ReadAll(m_dir->filePath("notes.txt")), kNotes);
    } else if (kind == "nobody's") {
        QCOMPARE(ReadAll(LockPath()), QByteArray());
    }
}

QTEST_MAIN(SecondCopyTest)
#include "SecondCopyTest.moc"
