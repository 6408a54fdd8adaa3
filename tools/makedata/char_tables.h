#pragma once

// 字典 and 五行 from Unihan, OpenCC's traditional forms and our curated
// overrides; the pieces are public so that tests can feed them small inputs.

#include "char_pages.h"
#include "unihan.h"

#include "core/store/datafilewriter.h"

#include <QHash>
#include <QString>

#include <functional>

namespace qelvora::makedata {

// Our corrections to the rules, from data/curated.
struct CharacterOverrides {
    QHash<QChar, QChar> countedForm; // 于 -> 于 rather than OpenCC's 於
    QHash<QChar, int> strokes;
    QHash<QChar, QString> element;
};

// Reads 字形.tsv, 笔画.tsv and 五行.tsv of a curated folder. Throws InputError.
CharacterOverrides ReadCharacterOverrides(const QString &curatedDir);

// Every character of 男常用字 and 女常用字 has its element checked by hand in
// 五行.tsv. Throws InputError naming the list characters that have no entry.
void RequireCheckedElements(const TableRows &tables, const CharacterOverrides &overrides);

struct CharacterSources {
    UnihanData unihan;
    QHash<QChar, QString> traditional; // OpenCC: simplified -> traditional forms
    QHash<QString, QChar> radicals;    // CJKRadicals numbering -> the radical character
    CharacterOverrides overrides;
};

// What naming counts for one character.
struct NamingFacts {
    QChar countedForm;
    int strokes = 0;
    QString element;
};

// The form whose strokes count: our choice, else OpenCC's first traditional
// form, else Unihan's first traditional variant, else the character itself.
QChar CountedForm(QChar zi, const CharacterSources &sources);

// Kangxi strokes and element of a character of sources.unihan. Throws
// InputError when neither the counted form nor the character has a
// radical/stroke index.
NamingFacts NamingFor(QChar zi, const CharacterSources &sources);

// Adds 字典 and 五行: one row for every BMP character with a Mandarin reading.
// words gives the cnchar-data entries of a character (may be empty).
// For each word, the readings of its characters in turn (a word-level
// reading source: pinyin-pro at data build time).
using WordReadingSource = std::function<QHash<QString, QStringList>(const QStringList &words)>;
void AddCharacterRows(const CharacterSources &sources, const QHash<QChar, QList<WordEntry>> &words, TableRows &tables,
                      const WordReadingSource &wordReadings = {});

// The readings pinyin-pro (in the data folder's node_modules, with its
// complete word list) gives each word, tone marks kept and without tone
// sandhi. Runs node; throws InputError when it cannot.
QHash<QString, QStringList> PinyinProReadings(const QString &nodeModules, const QStringList &words);

} // namespace qelvora::makedata
