/*
 * Answers the successive choices of dynasty, poet and title, and then fetches the poem's text.
 * Each query is narrowed by the values chosen before it, and grouping lists each value once. The
 * database's order is only a starting point: dynasties are re-sorted by history, poets and titles
 * by a Chinese collator.
 */
#include "core/generation/poems.h"

#include "core/store/datastore.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

QStringList column(const Rows &rows)
{
    // Only the first selected column is read, so a query passed here must select the wanted value
    // first.
    QStringList out;
    out.reserve(rows.size());
    for (const Row &r : rows)
        out << r.at(0);
    return out;
}

// Poets and titles as a Chinese reader looks for them: by pinyin.
QStringList byPinyin(QStringList list)
{
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    // Entries that the collator holds equal keep the order of the query.
    std::stable_sort(list.begin(), list.end(),
                     [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return list;
}

} // namespace

QStringList PoemDynasties(DataStore &store)
{
    // Dynasties in the order of history; a name not listed here goes last.
    static const QStringList history{u"先秦"_s, u"秦"_s,   u"汉"_s,   u"魏晋"_s, u"南北朝"_s, u"隋"_s,
                                     u"唐"_s,   u"五代"_s, u"宋"_s,   u"辽"_s,   u"金"_s,     u"元"_s,
                                     u"明"_s,   u"清"_s,   u"近代"_s, u"现代"_s, u"当代"_s};
    QStringList list = column(store.RunQuery(u"SELECT 朝代 FROM 诗词 GROUP BY 朝代 ORDER BY 朝代"_s));
    const auto rank = [](const QString &d) {
        // The list has 17 names, so an unlisted dynasty ranks 17, just behind 当代 at 16. Several
        // unlisted ones share that rank and stay in query order, as the sort is stable.
        const qsizetype i = history.indexOf(d);
        return i < 0 ? history.size() : i;
    };
    std::stable_sort(list.begin(), list.end(), [&](const QString &a, const QString &b) { return rank(a) < rank(b); });
    return list;
}

QStringList PoemPoets(DataStore &store, const QString &dynasty)
{
    return byPinyin(
        column(store.RunQuery(u"SELECT 诗人 FROM 诗词 WHERE 朝代 = ? GROUP BY 诗人 ORDER BY 诗人"_s, {dynasty})));
}

QStringList PoemTitles(DataStore &store, const QString &dynasty, const QString &poet)
{
    return byPinyin(column(store.RunQuery(
        u"SELECT 诗名 FROM 诗词 WHERE 朝代 = ? AND 诗人 = ? GROUP BY 诗名 ORDER BY 诗名"_s, {dynasty, poet})));
}

QString PoemText(DataStore &store, const QString &dynasty, const QString &poet, const QString &title)
{
    // If several rows share dynasty, poet and title, the lowest rowid decides, so the same poem
    // comes back each time.
    const Rows rows =
        store.RunQuery(u"SELECT 诗句 FROM 诗词 WHERE 朝代 = ? AND 诗人 = ? AND 诗名 = ? ORDER BY rowid LIMIT 1"_s,
                       {dynasty, poet, title});
    return rows.isEmpty() ? QString() : rows.first().at(0);
}

} // namespace qelvora
