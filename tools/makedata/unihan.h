#pragma once

// The parts of Unihan that the character tables use, for BMP characters.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qelvora::makedata {

struct UnihanChar {
    QStringList mandarin;  // kMandarin: the customary reading first
    QStringList readings;  // every reading, kMandarin's first one first
    int totalStrokes = 0;  // kTotalStrokes, first value (the simplified count)
    QString rsKangXi;      // kRSKangXi, raw
    QString rsUnicode;     // kRSUnicode, raw
    QString traditional;   // kTraditionalVariant, in order, BMP only
    QString simplified;    // kSimplifiedVariant, in order, BMP only
    QString definition;    // kDefinition
    int standardIndex = 0; // kTGH: place in the 2013 list of standard characters, 0 = not there
};

using UnihanData = QHash<char16_t, UnihanChar>;

// Adds one line of a Unihan file ("U+6D69<TAB>kMandarin<TAB>hào") to data;
// lines of other fields, comments and characters beyond the BMP are ignored.
void AddUnihanLine(UnihanData &data, QStringView line);

// Reads the Unihan_*.txt.bz2 files of dir. Throws InputError.
UnihanData ReadUnihan(const QString &dir);

// A radical as CJKRadicals.txt numbers it ("85", or "167'" for the simplified
// form) -> its unified ideograph (水, 钅). Throws InputError.
QHash<QString, QChar> ReadRadicalCharacters(const QString &dir);

// Text of a bzip2-compressed file. Throws InputError.
QByteArray ReadBzip2File(const QString &path);

} // namespace qelvora::makedata
