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

QString WordsPage(QChar zi, const QList<WordEntry> &words);

} // namespace qelvora::makedata
