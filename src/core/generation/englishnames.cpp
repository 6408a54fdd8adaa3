/*
 * Finds English names to propose for a Chinese name. EnglishNameKey picks a character,
 * PinyinInitial turns it into a letter, and EnglishNamesFor queries the table with that letter and
 * the sex.
 */
#include "core/generation/englishnames.h"

#include "core/store/datastore.h"

using namespace Qt::StringLiterals;

namespace qelvora {

std::optional<QChar> EnglishNameKey(const CharTable &chars, const QString &surname, const QString &given)
{
    // left and mid give empty text past the end of a short name, so the emptiness test must come
    // before part[0].
    for (const QString &part : {given.left(1), given.mid(1, 1), surname.left(1)}) {
        if (!part.isEmpty() && chars.row(part[0]))
            return part[0];
    }
    return std::nullopt;
}

QString PinyinInitial(const CharTable &chars, QChar key)
{
    const CharacterRow *row = chars.row(key);
    return row ? row->py.left(1) : QString();
}

QStringList EnglishNamesFor(DataStore &store, const QString &letter, const QString &sex)
{
    // The table is written in order of popularity, each sex on its own.
    const Rows rows = store.RunQuery(
        u"SELECT 英文名 FROM 英文名 WHERE 字母 = ? COLLATE NOCASE AND 性别 = ? ORDER BY rowid"_s, {letter, sex});
    QStringList names;
    names.reserve(rows.size());
    for (const Row &r : rows)
        names << r.at(0);
    return names;
}

} // namespace qelvora
