#pragma once

// The given names that the awkward-name checks let pass: words that are
// ordinary given names too (常见名字: 建国, 海燕) and pairs of a grammar
// character with another that are good names (虚字名字: 以沫, 未央).

#include "tablefile.h"

#include "core/store/datafilewriter.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace qelvora::makedata {

struct Inputs;

// A word of 常见名字 must be the given name of at least this many of the
// three-character person names (tag nr) in jieba's dictionary.
constexpr int kOrdinaryNameAttestations = 2;

// The given names of the three-character person names (tag nr) of jieba's
// dict.txt, with how many names hold each.
QHash<QString, int> PersonGivenNames(const QByteArray &dictText);
// 常见名字.tsv (名字): two characters of the common lists, a given name of
// at least kOrdinaryNameAttestations person names. Throws InputError naming
// the file and line.
void CheckOrdinaryNames(const LoadedTable &t, const QSet<QString> &listed, const QHash<QString, int> &personGiven);
// 虚字名字.tsv (名字, 出处): two characters, at least one a grammar character,
// each either a grammar character or one of the common lists; 出处 holds the
// pair and is a word of jieba's dictionary or a piece of a verse of the poems.
// Throws InputError naming the file and line.
void CheckAttestedPairs(const LoadedTable &t, const QSet<QString> &listed, const QSet<QString> &grammar,
                        const QSet<QString> &dictWords, const QStringList &verses);

// Adds 常见名字 and 虚字名字 (after the common lists, 虚字 and 诗词 are
// made). Throws InputError.
void AddNameExceptionTables(const Inputs &inputs, TableRows &tables);
void ValidateNameExceptionTables(const TableRows &tables);

} // namespace qelvora::makedata
