#pragma once

// The readings of names and the data of the awkward-name checks; the pieces
// are public so that tests can feed them small inputs.

#include "tablefile.h"
#include "unihan.h"

#include "core/store/datafilewriter.h"

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace qelvora::makedata {

struct Inputs;

// Words of jieba's list at least this frequent count as everyday words that
// a name should not be (知道 42 780, 科学 13 460, 成功 10 638, 光明 1 219).
constexpr int kEverydayWordFrequency = 1000;

// 名字读音.tsv (字, 拼音): each reading must be one of the character's.
// Throws InputError naming the file and line.
QHash<QChar, QString> CheckGivenNameReadings(const LoadedTable &t, const UnihanData &unihan);
// 姓氏读音.tsv (xing, pinyin): characters of the character set, one syllable
// of pinyin with tone marks per character. Throws InputError.
void CheckSurnameReadings(const LoadedTable &t, const UnihanData &unihan);
// The words of jieba's dict.txt ("word frequency tag" a line) of two to four
// Chinese characters, at least minFrequency, not tagged as a person's name.
QStringList EverydayWords(const QByteArray &dictText, int minFrequency);
// What jieba's dictionary tells of given names made of `listed` characters:
// how often each stands first and last in the given names of its
// three-character person names (tag nr), and the names to put after the
// others: two-character words of any other tag from kNameWordFrequency on (and
// person-tagged ones from kNameWordFrequency × 6, mostly everyday words the
// dictionary mistags, 宣言 1 817), with the kind 词语; and person names of three
// or four characters from kPersonNameFrequency on, with the kind 人名.
constexpr int kNameWordFrequency = 50;
constexpr int kPersonNameFrequency = 20;
struct GivenNameUsage {
    QList<QStringList> positions; // 字, 首字次数, 末字次数
    QList<QStringList> avoided;   // 词, 词语|人名
};
GivenNameUsage GivenNameUsageFrom(const QByteArray &dictText, const QSet<QString> &listed);
// Toneless syllables of a word joined by spaces, each character read as in
// names (given) or by its customary reading; empty for an unknown character.
QString HomophoneSyllables(const QString &word, const UnihanData &unihan, const QHash<QChar, QString> &given);

// Adds 姓氏读音, 名字读音, 虚字, 谐音词语 and 常用词语 (after the common lists
// are loaded). Throws InputError.
void AddNameTables(const Inputs &inputs, const UnihanData &unihan, TableRows &tables);
void ValidateNameTables(const TableRows &tables);

} // namespace qelvora::makedata
