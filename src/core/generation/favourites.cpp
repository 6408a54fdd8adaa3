/*
 * Reads the saved names from the store and interprets their codes and lengths.
 */
#include "core/generation/favourites.h"

#include "core/store/datastore.h"

using namespace Qt::StringLiterals;

namespace qelvora {

QList<Favourite> LoadFavourites(DataStore &store)
{
    QList<Favourite> out;
    // Fields are read by column name, so the column order behind the star does not matter.
    for (const Row &r : store.RunQuery(u"select *  from 自选列表 order by ID"_s))
        out.append({r.value(u"ID"_s).toLongLong(), r.value(u"名字"_s), r.value(u"danxing"_s), r.value(u"danming"_s),
                    r.value(u"xingbie"_s)});
    return out;
}

NameFlags FlagsForName(const QString &name, int surnameLength)
{
    if (name.size() <= 2)
        return {true, true};
    if (name.size() >= 4)
        return {false, false};
    // Only three characters are ambiguous: a surname length of 2 gives two plus one, any other
    // value one plus two.
    const bool singleSurname = surnameLength != 2;
    return {singleSurname, !singleSurname};
}

QString SexText(const QString &code)
{
    if (code == u"nan")
        return u"男"_s;
    if (code == u"nv")
        return u"女"_s;
    return {};
}

} // namespace qelvora
