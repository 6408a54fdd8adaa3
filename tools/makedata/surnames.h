#pragma once

// 百家姓: the surname pages, built from data/content/百家姓.txt (one block per
// surname), the order of the classic text in data/content/百家姓原文.txt and
// the surname readings of data/curated/姓氏读音.tsv.

#include "core/store/datafilewriter.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace qelvora::makedata {

// One block of the source file:
//   【王】
//   读音：wáng
//   来源：…   (any number; each one paragraph)
//   郡望：…
//   堂号：…
//   字形：…   (notes on the character beyond its strokes)
//   名人：…；…；…   (one bearer per part)
//   分布：…
struct SurnameEntry {
    QString xing;
    QString reading; // syllables separated by spaces, with tones
    QStringList origins;
    QString places;
    QString halls;
    QString form;
    QStringList people;
    QString spread;
    int line = 0;
};

// Throws InputError (file:line) for text outside a block, an unknown field or
// a block without a reading.
QList<SurnameEntry> ParseSurnameFile(const QString &text, const QString &fileName);

// 姓氏读音.tsv: surname -> reading. Throws InputError.
QHash<QString, QString> ParseSurnameReadings(const QString &text, const QString &fileName);

// The classic text, one phrase a line, surnames separated by spaces
// ("万俟 司马 上官 欧阳" is one phrase). Throws InputError for a repeated surname.
struct ClassicOrder {
    QStringList surnames;                // in the order of the text
    QHash<QString, QString> phrase;      // surname -> its phrase, written without spaces
    QHash<QString, QStringList> members; // phrase -> its surnames
};
ClassicOrder ParseClassicText(const QString &text, const QString &fileName);

// What the pages take from the character tables.
struct SurnameCharacters {
    QHash<QChar, QString> reading; // 字典.pinyin: the character's usual reading
    QHash<QChar, int> strokes;     // 字典.bihua
    QHash<QChar, int> kangxi;      // 五行.bihua
    QHash<QChar, QString> element; // 五行.wuxing
};
SurnameCharacters SurnameCharactersOf(const TableRows &tables);

// The rows of 百家姓 (xing, intro). Throws InputError, naming the file and
// line, for a surname with a character not in 字典, a repeated surname, a
// reading that differs from 姓氏读音.tsv (or, for a surname not listed
// there, from the character's reading in 字典), and a page with fewer than
// kMinSurnameChars Chinese characters.
// The generated frame of a page (place in the classic, reading, strokes,
// naming hints) comes to about 200; a rare surname of which little is known
// adds only its reading and a line or two, and the page says no more.
constexpr int kMinSurnameChars = 220;
QList<QStringList> BuildSurnameRows(const QList<SurnameEntry> &entries, const QHash<QString, QString> &readings,
                                    const ClassicOrder &classic, const SurnameCharacters &chars,
                                    const QString &fileName);

// The table holds every surname of the classic and at least kMinSurnames
// rows in all. Throws InputError naming the first missing surname.
constexpr int kMinSurnames = 500;
void CheckSurnameCoverage(const QList<QStringList> &rows, const ClassicOrder &classic);

} // namespace qelvora::makedata
