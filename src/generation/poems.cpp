#include "generation/poems.h"

#include "store/datastore.h"

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

QStringList column(const Rows &rows)
{
    QStringList out;
    out.reserve(rows.size());
    for (const Row &r : rows)
        out << r.at(0);
    return out;
}

} // namespace

QStringList PoemDynasties(DataStore &store)
{
    return column(store.RunQuery(u"SELECT 朝代 FROM 诗词 GROUP BY 朝代 ORDER BY 朝代"_s));
}

QStringList PoemPoets(DataStore &store, const QString &dynasty)
{
    return column(store.RunQuery(u"SELECT 诗人 FROM 诗词 WHERE 朝代 = ? GROUP BY 诗人 ORDER BY 诗人"_s, {dynasty}));
}

QStringList PoemTitles(DataStore &store, const QString &dynasty, const QString &poet)
{
    return column(store.RunQuery(
        u"SELECT 诗名 FROM 诗词 WHERE 朝代 = ? AND 诗人 = ? GROUP BY 诗名 ORDER BY 诗名"_s, {dynasty, poet}));
}

QString PoemText(DataStore &store, const QString &dynasty, const QString &poet, const QString &title)
{
    const Rows rows = store.RunQuery(
        u"SELECT 诗句 FROM 诗词 WHERE 朝代 = ? AND 诗人 = ? AND 诗名 = ? ORDER BY rowid LIMIT 1"_s,
        {dynasty, poet, title});
    return rows.isEmpty() ? QString() : rows.first().at(0);
}

} // namespace qelvora
