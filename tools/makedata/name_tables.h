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
// A syllable with tone marks as the same syllable with a tone number, lowercase,
// ü written v: "zēng" -> "zeng1", "lǜ" -> "lv4", "ma" -> "ma5".
QString NumberedPinyin(const QString &pinyin);
// 谐音词语.tsv (词 读音 类别 原因 来源 强) -> the rows of the table 谐音词语 (词
// 读音 原因 强). Each word has two to four characters and a reading of one
// syllable per character ("di4 yu4", tone 5 neutral, ü as v), each syllable a
// reading of its character in Unihan (the neutral tone goes with any tone, and
// 一 and 不 may change their tone as spoken: yí, yì, bú);
// 类别 is one of 死亡 疾病 粗俗 性 排泄 骂人 动物 可笑 不吉 网络 恶名; 原因 is a
// phrase without a full stop; 来源 names where the word came from; 强 is 1 or
// empty. Throws InputError naming the file and line.
QList<QStringList> CheckHomophoneWords(const LoadedTable &t, const UnihanData &unihan);
// 谐音人物.tsv (姓名 读音 说明): full names of two to four characters, read as
// the words are; 说明 a phrase without a full stop. Throws InputError.
QList<QStringList> CheckInfamousPeople(const LoadedTable &t, const UnihanData &unihan);

// Adds 姓氏读音, 名字读音, 虚字, 谐音词语, 谐音人物 and 常用词语 (after the common lists
// are loaded). Throws InputError.
void AddNameTables(const Inputs &inputs, const UnihanData &unihan, TableRows &tables);
void ValidateNameTables(const TableRows &tables);

} // namespace qelvora::makedata
