// How makedata checks the given names that the awkward-name checks let pass:
// ordinary names that are words (常见名字) and good names with a grammar
// character (虚字名字).
#include "name_exceptions.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace qelvora;
using namespace qelvora::makedata;

// The checks return nothing of interest here: a table passes when no InputError is thrown. Each
// works on a one-row table against small hand-made sets.
class TestNameExceptions : public QObject {
    Q_OBJECT

private slots:
    void personGivenNamesFromJieba();
    void ordinaryNames_data();
    void ordinaryNames();
    void attestedPairs_data();
    void attestedPairs();
};

void TestNameExceptions::personGivenNamesFromJieba()
{
    // Only 王建国 and 李建国 count: the tag must be nr, and the four-character 欧阳建国 adds neither 建国 nor
    // 阳建国.
    const QByteArray dict = "王建国 5 nr\n李建国 3 nr\n张建国 2 nrfg\n建国 3083 ns\n欧阳建国 1 nr\n"_qba;
    const QHash<QString, int> given = PersonGivenNames(dict);
    // The value is the number of person names, 2, not the sum of their frequencies, 5 + 3.
    QCOMPARE(given.value(u"建国"_s), 2);
    QCOMPARE(given.size(), 1);
}

void TestNameExceptions::ordinaryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("建国: the given name of two person names") << u"建国"_s << true;
    QTest::addRow("海燕: the given name of one person name only") << u"海燕"_s << false;
    QTest::addRow("科学: no person is named so") << u"科学"_s << false;
    QTest::addRow("向东: 向 is not in the common lists") << u"向东"_s << false;
    QTest::addRow("建: one character") << u"建"_s << false;
}

void TestNameExceptions::ordinaryNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    // 向 is left out on purpose: 向东 has a count of 13 below, so only the missing character can
    // refuse it.
    const QSet<QString> listed{u"建"_s, u"国"_s, u"海"_s, u"燕"_s, u"科"_s, u"学"_s, u"东"_s};
    // 建 is listed and has a count, so its length alone refuses it. 海燕 with 1 falls short, while 建国
    // with 12 is enough.
    const QHash<QString, int> given{{u"建国"_s, 12}, {u"海燕"_s, 1}, {u"向东"_s, 13}, {u"建"_s, 5}};
    const TableSpec spec{u"常见名字"_s, {u"名字"_s}, {u"名字"_s}};
    const LoadedTable t = ParseTableText(u"名字\n"_s + name + u'\n', u"t.tsv"_s, spec);
    if (accepted)
        CheckOrdinaryNames(t, listed, given);
    else
        QVERIFY_THROWS_EXCEPTION(InputError, CheckOrdinaryNames(t, listed, given));
}

void TestNameExceptions::attestedPairs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("以沫 from a word of the dictionary") << u"以沫"_s << u"相濡以沫"_s << true;
    QTest::addRow("未央 from a verse") << u"未央"_s << u"夜未央"_s << true;
    // The source does contain 以沫, but it is neither a dictionary word nor part of a verse.
    QTest::addRow("a source found nowhere") << u"以沫"_s << u"以沫之情"_s << false;
    // 相濡 is a known word, so this row fails only because the pair is not inside it.
    QTest::addRow("a source without the pair") << u"以沫"_s << u"相濡"_s << false;
    // Both characters are common and the source is a known word; what is lacking is a character
    // from the grammar set.
    QTest::addRow("no grammar character") << u"明沫"_s << u"明沫"_s << false;
    QTest::addRow("a character neither grammar nor common") << u"以濡"_s << u"相濡以沫"_s << false;
}

void TestNameExceptions::attestedPairs()
{
    QFETCH(QString, name);
    QFETCH(QString, source);
    QFETCH(bool, accepted);
    const QSet<QString> listed{u"沫"_s, u"央"_s, u"明"_s};
    const QSet<QString> grammar{u"以"_s, u"未"_s};
    const QSet<QString> words{u"相濡以沫"_s, u"相濡"_s, u"明沫"_s};
    // A verse is searched for the source as a part of it, so 夜未央 is found although it is not in
    // the word set.
    const QStringList verses{u"夜如何其？夜未央，庭燎之光。"_s};
    const TableSpec spec{u"虚字名字"_s, {u"名字"_s, u"出处"_s}, {u"名字"_s}};
    const LoadedTable t = ParseTableText(u"名字\t出处\n"_s + name + u'\t' + source + u'\n', u"t.tsv"_s, spec);
    if (accepted)
        CheckAttestedPairs(t, listed, grammar, words, verses);
    else
        QVERIFY_THROWS_EXCEPTION(InputError, CheckAttestedPairs(t, listed, grammar, words, verses));
}

QTEST_GUILESS_MAIN(TestNameExceptions)
#include "tst_nameexceptions.moc"
