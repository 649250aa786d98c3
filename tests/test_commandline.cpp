/*
 * Checks how ReadKeywords turns a comma-separated argument into the quiet and server flags, and
 * how KeywordIndex maps a single word to its number.
 */
#include "app/commandline.h"

#include <QtTest>

using namespace natalis;

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void keywords_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("server");
        QTest::newRow("none") << "" << false << false;
        QTest::newRow("lower case") << "quiet" << true << false;
        // Case and blanks around each field do not matter, and the two words may come in either
        // order.
        QTest::newRow("blanks around the fields") << " QUIET , SERVER " << true << true;
        QTest::newRow("reversed") << "SERVER,QUIET" << true << true;
        QTest::newRow("twice") << "QUIET,QUIET" << true << false;
        QTest::newRow("third field ignored") << "QUIET,SERVER,XYZ" << true << true;
        // Only the first two fields count, so SERVER in third place is never seen, while a third
        // field after two good ones is simply ignored.
        QTest::newRow("only the first two fields") << "XYZ,QUIET,SERVER" << true << false;
        QTest::newRow("other word") << "loud" << false << false;
        QTest::newRow("empty first field") << ",server" << false << true;
    }
    void keywords() {
        QFETCH(QString, argument);
        QFETCH(bool, quiet);
        QFETCH(bool, server);
        const Keywords k = ReadKeywords(argument);
        QCOMPARE(k.QuietMode, quiet);
        QCOMPARE(k.ServerMode, server);
    }

    void keywordIndexIsExact() {
        QCOMPARE(KeywordIndex(QStringLiteral("QUIET")), 1);
        QCOMPARE(KeywordIndex(QStringLiteral("SERVER")), 2);
        // KeywordIndex matches exactly, unlike ReadKeywords: lower case and the empty string both
        // give 0.
        QCOMPARE(KeywordIndex(QStringLiteral("quiet")), 0);
        QCOMPARE(KeywordIndex(QString()), 0);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
