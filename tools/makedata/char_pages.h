#pragma once

// The two HTML pages of a dictionary entry (字典.jijie and 字典.xiangjie).
// Both are fragments for QTextBrowser: inline styles only, no link and no
// external resource.

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qelvora::makedata {

struct SummaryFacts {
    QChar zi;
    QStringList readings; // main reading first
    QString radical;      // as the character itself is written (钅 for 铭)
    int simplifiedStrokes = 0;
    int kangxiStrokes = 0;
    QChar countedForm;        // the form whose strokes naming counts
    QString traditionalForms; // empty when the character has no other form
    QString element;
    QString definition; // the English gloss
};

QString SummaryPage(const SummaryFacts &facts);

struct WordEntry {
    QString word;
    QString explanation;
};

// The entries of one cnchar-data explanation file ({"word": "text", …}).
// Throws InputError for text that is not such an object.
QList<WordEntry> ParseWordFile(const QByteArray &json, const QString &fileName);

// Up to `limit` words with tidy explanations, best known first. `commonness`
// gives each character's place in the list of standard characters (1 = most
// common, 0 = not there); words with a character outside it, or whose text is
// damaged, are left out.
QList<WordEntry> PickWords(const QList<WordEntry> &entries, const QHash<QChar, int> &commonness, int limit = 30);

// The words page. `readings` are the character's readings, main first;
// `readingIn` gives, for a word, the reading the character has in it (from a
// word-level reading source). A character with two or more readings among
// its words lists the words under each reading.
QString WordsPage(QChar zi, const QList<WordEntry> &words, const QStringList &readings = {},
                  const QHash<QString, QString> &readingIn = {});

// The repairs of the source's explanations (exposed for tests): the lost
// opening quotation marks, and a colon between a sense and its run-on
// examples (empty when they cannot be told apart).
QString RestoreOpeningQuotes(const QString &word, const QString &text);
QString SeparateExamples(const QString &sense, const QString &word = {});
// Whether the ～ at i joins two numbers ("50°～65°") rather than standing for
// the word, and the first ～ from `from` on that stands for it outside
// brackets (-1 if none).
bool IsRangeTilde(const QString &text, qsizetype i);
qsizetype WordTilde(const QString &text, qsizetype from);

// What is wrong with the explanations of a words page: quotation marks that
// do not pair, examples not set off from their sense. One text per fault.
QStringList WordExplanationProblems(const QString &page);

} // namespace qelvora::makedata
