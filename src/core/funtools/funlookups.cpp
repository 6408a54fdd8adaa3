/*
 * Fetches texts and rules from the data store with one query per call, and supplies two fixed
 * selection lists that need no store. Single-row look-ups order by rowid and stop at the first
 * match; a missing row becomes an empty result, not an error. The wedding rule is stricter: its
 * rows go through a separate reader, and a reported problem throws.
 */
#include "core/funtools/funlookups.h"

#include "core/funtools/zodiacfortune.h"
#include "core/store/dataerror.h"
#include "core/store/datastore.h"

using namespace Qt::StringLiterals;

namespace qelvora::FunLookups {

QHash<QString, QString> FortuneTexts(DataStore &store)
{
    QHash<QString, QString> texts;
    for (const Row &r : store.RunQuery(u"SELECT 生肖, 关系, 运势 FROM 生肖运势 ORDER BY rowid"_s)) {
        const QString key = ZodiacFortune::TextKey(r.at(0), r.at(1));
        // insert() would replace an existing text, so the test is what lets the first row win.
        if (!texts.contains(key))
            texts.insert(key, r.at(2));
    }
    return texts;
}

std::optional<Fingerprint> FindFingerprint(DataStore &store, const QString &code)
{
    // NOCASE folds only the ASCII letters. The code returned is the stored spelling, not the typed
    // one.
    const Rows rows = store.RunQuery(
        u"SELECT zhiwen, jiexi FROM 指纹预测 WHERE zhiwen = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"_s, {code});
    if (rows.isEmpty())
        return std::nullopt;
    return Fingerprint{rows.first().at(0), rows.first().at(1)};
}

// The pair is ordered: own is matched with xingzuo1 and partner with xingzuo2, and the reverse
// pair is not tried.
StarPair FindStarPair(DataStore &store, const QString &own, const QString &partner)
{
    const Rows rows = store.RunQuery(u"SELECT title, content1, content2 FROM 星座配对 "
                                     "WHERE xingzuo1 = ? AND xingzuo2 = ? ORDER BY rowid LIMIT 1"_s,
                                     {own, partner});
    if (rows.isEmpty())
        return {};
    return {rows.first().at(0), rows.first().at(1), rows.first().at(2)};
}

QString BoyOrGirl(DataStore &store, const QString &age, int lunarMonth)
{
    if (lunarMonth < 1 || lunarMonth > 12)
        return {};
    const Rows rows = store.RunQuery(u"SELECT * FROM 生男生女 WHERE nn = ? ORDER BY rowid LIMIT 1"_s, {age});
    // Months are found by position behind two leading columns: month 1 reads at(2), month 12
    // at(13). SELECT * therefore ties this to the table's column order, and the range check above
    // keeps the index within the month columns.
    return rows.isEmpty() ? QString() : rows.first().at(lunarMonth + 1);
}

BloodPair FindBloodPair(DataStore &store, const QString &man, const QString &woman)
{
    const Rows rows = store.RunQuery(u"SELECT title2, content FROM 血型配对 "
                                     "WHERE xuexing1 = ? AND xuexing2 = ? ORDER BY rowid LIMIT 1"_s,
                                     {man, woman});
    if (rows.isEmpty())
        return {};
    return {rows.first().at(0), rows.first().at(1)};
}

QString FixedText(DataStore &store, const QString &title)
{
    return FirstValue(store.RunQuery(u"SELECT content FROM 固定文本 WHERE title = ? ORDER BY rowid LIMIT 1"_s, {title}),
                      u"content"_s);
}

WeddingDays::WeddingRule WeddingRule(DataStore &store)
{
    QList<QStringList> rows;
    for (const Row &r : store.RunQuery(u"SELECT yuejian, rizhu FROM 嫁娶宜日 ORDER BY rowid"_s))
        rows.append(QStringList{r.at(0), r.at(1)});
    QStringList problems;
    WeddingDays::WeddingRule rule = WeddingDays::ReadWeddingRule(rows, problems);
    // Only the first problem reaches the caller, and the rule is given up as a whole.
    if (!problems.isEmpty())
        throw DataError(problems.first());
    return rule;
}

const QList<QString> &StarSigns()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QList<QString> signs{u"白羊座"_s, u"金牛座"_s, u"双子座"_s, u"巨蟹座"_s, u"狮子座"_s, u"处女座"_s,
                                      u"天秤座"_s, u"天蝎座"_s, u"射手座"_s, u"摩羯座"_s, u"水瓶座"_s, u"双鱼座"_s};
    return signs;
}

const QList<QString> &BloodTypes()
{
    static const QList<QString> types{u"A"_s, u"B"_s, u"O"_s, u"AB"_s};
    return types;
}

} // namespace qelvora::FunLookups
