// The program's command line, asked of the real program on a terminal without
// a display: --help and --version answer and end, Qt's own options pass, and
// anything else is refused with a word on standard error, no window opened.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

class TstCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // what standard output holds (a regular expression)
        QTest::addColumn<bool>("complains"); // something on standard error
        const QString usage
            = QStringLiteral("^Usage: tiravo \\[options\\]\\n(.|\\n)*-h, --help(.|\\n)*-v, --version");
        QTest::addRow("--version") << QStringList { "--version" } << 0 << "^Tiravo 2005 1\\.1\\.5\\.1\\n$"
                                   << false;
        QTest::addRow("-v") << QStringList { "-v" } << 0 << "^Tiravo 2005 1\\.1\\.5\\.1\\n$" << false;
        QTest::addRow("--help") << QStringList { "--help" } << 0 << usage << false;
        QTest::addRow("-h") << QStringList { "-h" } << 0 << usage << false;
        // Qt's own options with their values are not taken for the program's
        QTest::addRow("qt option first") << QStringList { "-platform", "offscreen", "-reverse", "--version" }
                                         << 0 << "^Tiravo 2005 1\\.1\\.5\\.1\\n$" << false;
        QTest::addRow("unknown option") << QStringList { "--hlep" } << 1 << "^$" << true;
        QTest::addRow("stray word") << QStringList { "SLoto.dat" } << 1 << "^$" << true;
        // Tickets read from pictures, printed as the import reads them.
        const QString data = QStringLiteral(TIRAVO_TEST_DATA "/reader/");
        QTest::addRow("--read-tickets")
            << QStringList { "--read-tickets", data + "sl_entry.png" } << 0
            << "^# .*sl_entry\\.png: билет 1 из 1, \"Суперлото\", слева 0, сверху 0, 450 x 212 точек\\n"
               "181979\\.3; 29 41 54 66 90 \\| 2 25 53 71 89 \\| (.|\\n)*\\n$"
            << false;
        QTest::addRow("--read-tickets, no ticket there")
            << QStringList { "--read-tickets", data + "sl_entry.txt" } << 1 << "^$" << true;
        QTest::addRow("--read-tickets without a picture")
            << QStringList { "--read-tickets" } << 2 << "^$" << true;
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(bool, complains);
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // no display at all: a window would abort the program
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath("config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath("data"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TIRAVO_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QString said = QString::fromLocal8Bit(program.readAllStandardOutput());
        QVERIFY2(QRegularExpression(out).match(said).hasMatch(), qPrintable(said));
        QCOMPARE(!program.readAllStandardError().trimmed().isEmpty(), complains);
    }
};

QTEST_GUILESS_MAIN(TstCommandLine)
#include "tst_commandline.moc"
