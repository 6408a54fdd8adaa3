/*
 * Answers each look-up with a one-row SELECT whose key is bound as a parameter, except the
 * name-meaning check, which asks the in-memory CharTable. Most pages go through firstText;
 * surnames and dictionary entries read the rows themselves, to tell a missing row from an empty
 * text or to join two columns.
 */
#include "core/lookups/lookups.h"

#include "core/numerology/chartable.h"
#include "core/store/dataerror.h"
#include "core/store/datastore.h"

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// Values are always bound; the first row in table order wins.
QString firstText(const DataStore &store, const QString &sql, const QVariantList &values)
{
    // Only the first selected column is read, and a missing row looks the same to callers as an
    // empty text.
    const Rows rows = store.RunQuery(sql, values);
    return rows.isEmpty() ? QString() : rows.constFirst().at(0);
}

int dayNumber(const QString &text, const QString &what)
{
    // Surrounding spaces are accepted, but the error quotes the text as it was given.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw DataError(u"“%1”不是有效的%2"_s.arg(text, what));
    return n;
}

} // namespace

QString ZodiacPage(const DataStore &store, const QString &animal)
{
    return firstText(store, u"SELECT content FROM 生肖分析 WHERE title = ? ORDER BY rowid LIMIT 1"_s, {animal});
}

QString StarSignPage(const DataStore &store, const QString &starSign)
{
    return firstText(store, u"SELECT content FROM 星座分析 WHERE title = ? ORDER BY rowid LIMIT 1"_s, {starSign});
}

QString BirthdayKey(const QString &month, const QString &day)
{
    // Going through numbers drops leading zeros: "01" and "08" give "108", "12" and "25" give
    // "1225".
    return QString::number(dayNumber(month, u"月份"_s) * 100 + dayNumber(day, u"日期"_s));
}

QString BirthdayText(const DataStore &store, const QString &month, const QString &day)
{
    return firstText(store, u"SELECT content FROM 生日分析 WHERE day = ? ORDER BY rowid LIMIT 1"_s,
                     {BirthdayKey(month, day)});
}

QString HistoryPage(const DataStore &store, const QString &month, const QString &day)
{
    // Month and day are compared as given, without the trimming and number check of BirthdayKey.
    return firstText(store, u"SELECT h_con FROM 历史上的今天 WHERE h_month = ? AND h_day = ? ORDER BY rowid LIMIT 1"_s,
                     {month, day});
}

std::optional<QString> SurnamePage(const DataStore &store, const QString &surname)
{
    const Rows rows = store.RunQuery(u"SELECT intro FROM 百家姓 WHERE xing = ? ORDER BY rowid LIMIT 1"_s, {surname});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.constFirst().at(0);
}

QString DictionaryPage(const DataStore &store, const QString &character)
{
    const Rows rows =
        store.RunQuery(u"SELECT jijie, xiangjie FROM 字典 WHERE zi = ? ORDER BY rowid LIMIT 1"_s, {character});
    return rows.isEmpty() ? QString() : rows.constFirst().at(0) + rows.constFirst().at(1);
}

NameMeaningChars NameMeaningCharacters(const CharTable &chars, const QString &givenName)
{
    // mid() past the end gives empty text, which IsKnownCharacter rejects, so short names need no
    // length check.
    const auto known = [&](qsizetype i) {
        const QString c = givenName.mid(i, 1);
        return IsKnownCharacter(chars, c) ? c : QString();
    };
    return {known(0), known(1)};
}

} // namespace qelvora
