#pragma once

#include <QHash>
#include <QString>

namespace qelvora::makedata {

// Simplified character -> its traditional forms as OpenCC lists them, the
// usual one first (BMP characters only). Reads OpenCC's compiled character
// dictionary (STCharacters.ocd2) through the library. Throws InputError.
QHash<QChar, QString> ReadTraditionalForms(const QString &ocd2Path);

// Where the data build finds that dictionary.
QString DefaultTraditionalDictionary();

} // namespace qelvora::makedata
