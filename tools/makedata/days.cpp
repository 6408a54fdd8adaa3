// 历史上的今天 and 生日分析, built from data/curated/历史上的今天.tsv and
// data/curated/生日分析.tsv.
//
// Every event of 历史上的今天 carries its year and names where it comes from:
// a BSD calendar file (calendar.history, calendar.birthday, calendar.computer,
// calendar.music; translated once into the curated file, the file's date
// kept), or 中国史 / 世界史 for well-documented events of Chinese and world
// history. A day's page lists its events newest first, one heading a year.
#include "days.h"
#include "inputs.h"

#include <QCalendar>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

const QString kHistoryTable = u"历史上的今天"_s;
const QString kBirthdayTable = u"生日分析"_s;

const QString kPageHead =
    u"<html><head><meta charset=\"utf-8\"><style>body{font-size:15px;line-height:1.7;margin:12px 18px}"
    "h2{color:#8b1a1a}h3{color:#8b1a1a;margin-bottom:4px}</style></head><body>"_s;

QString where(const LoadedTable &t, qsizetype i)
{
    return u"%1:%2"_s.arg(t.file).arg(t.lines.value(i));
}

bool knownSource(const QString &s)
{
    static const QRegularExpression bsd(u"^calendar\\.[a-z]+$"_s);
    return s == u"中国史"_s || s == u"世界史"_s || bsd.match(s).hasMatch();
}

// A year as written in the file: 1 to 4 digits, "-" before a year BC.
bool parseYear(const QString &text, int &year)
{
    static const QRegularExpression re(u"^-?[1-9][0-9]{0,3}$"_s);
    if (!re.match(text).hasMatch())
        return false;
    year = text.toInt();
    return true;
}

QString yearHeading(int year)
{
    return year < 0 ? u"公元前%1年"_s.arg(-year) : u"%1年"_s.arg(year);
}

struct Event {
    int year = 0;
    QString text;
};

QString historyPage(const MonthDay &md, QList<Event> events)
{
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) { return a.year > b.year; });
    QString html = kPageHead + u"<h2>历史上的今天　%1月%2日</h2>"_s.arg(md.month).arg(md.day);
    int shown = 0;
    bool first = true;
    for (const Event &e : events) {
        if (first || e.year != shown)
            html += u"<h3>"_s + yearHeading(e.year) + u"</h3>"_s;
        html += u"<p>"_s + e.text.toHtmlEscaped() + u"</p>"_s;
        shown = e.year;
        first = false;
    }
    return html + u"</body></html>"_s;
}

// An event dated in the Gregorian calendar may name its Julian date, as the
// place recorded it: "（儒略历1月30日）", or "（儒略历1643年12月25日）" when the
// year differs. The note must convert to the row's date and year.
void checkJulianNote(const LoadedTable &t, qsizetype i, const MonthDay &md, const Event &e)
{
    static const QRegularExpression note(u"（儒略历(?:(\\d{3,4})年)?(\\d{1,2})月(\\d{1,2})日）"_s);
    const auto m = note.match(e.text);
    if (!m.hasMatch())
        return;
    const int year = m.captured(1).isEmpty() ? e.year : m.captured(1).toInt();
    const QDate julian(year, m.captured(2).toInt(), m.captured(3).toInt(), QCalendar(QCalendar::System::Julian));
    if (!julian.isValid() || julian.year() != e.year || julian.month() != md.month || julian.day() != md.day)
        throw InputError(u"%1: “%2” 换算成公历不是 %3年%4月%5日"_s.arg(where(t, i), m.captured(0))
                             .arg(e.year)
                             .arg(md.month)
                             .arg(md.day));
}

int dayKey(const MonthDay &md)
{
    return md.month * 100 + md.day;
}

// Fails unless the rows hold every day of the year, 29 February included
// (key: the day's table key).
void checkEveryDay(const QString &table, const QSet<int> &keys)
{
    for (QDate d(2000, 1, 1); d.year() == 2000; d = d.addDays(1))
        if (!keys.contains(d.month() * 100 + d.day()))
            throw InputError(u"%1: 缺少 %2月%3日"_s.arg(table).arg(d.month()).arg(d.day()));
}

} // namespace

MonthDay ParseMonthDay(const QString &text)
{
    static const QRegularExpression re(u"^(\\d\\d)-(\\d\\d)$"_s);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    const int month = m.captured(1).toInt();
    const int day = m.captured(2).toInt();
    if (!QDate::isValid(2000, month, day)) // a leap year, so 29 February counts
        return {};
    return {month, day};
}

TableSpec HistorySourceSpec()
{
    return {kHistoryTable, {u"日期"_s, u"年份"_s, u"来源"_s, u"事件"_s}, {}};
}

TableSpec BirthdaySourceSpec()
{
    return {kBirthdayTable, {u"日期"_s, u"内容"_s}, {u"日期"_s}};
}

QList<QStringList> BuildHistoryRows(const LoadedTable &t)
{
    QMap<int, QList<Event>> days;
    QHash<int, qsizetype> firstLine;
    QHash<QString, qsizetype> seen;
    for (qsizetype i = 0; i < t.rows.size(); ++i) {
        const QStringList &r = t.rows[i];
        const MonthDay md = ParseMonthDay(r[0]);
        if (!md.month)
            throw InputError(u"%1: “%2” 不是真实的日期（应写作 MM-DD）"_s.arg(where(t, i), r[0]));
        Event e;
        if (r[1].trimmed().isEmpty())
            throw InputError(u"%1: 事件没有年份"_s.arg(where(t, i)));
        if (!parseYear(r[1], e.year))
            throw InputError(u"%1: “%2” 不是年份"_s.arg(where(t, i), r[1]));
        if (!knownSource(r[2]))
            throw InputError(u"%1: 来源 “%2” 不明（应为 calendar.* 文件名、中国史或世界史）"_s.arg(where(t, i), r[2]));
        e.text = r[3].trimmed();
        if (HanCount(e.text) == 0)
            throw InputError(u"%1: 事件没有中文内容"_s.arg(where(t, i)));
        checkJulianNote(t, i, md, e);
        const QString dupKey = r[0] + u'\t' + e.text;
        if (seen.contains(dupKey))
            throw InputError(u"%1: 事件与 %2 重复"_s.arg(where(t, i), where(t, seen.value(dupKey))));
        seen.insert(dupKey, i);
        const int key = dayKey(md);
        if (!firstLine.contains(key))
            firstLine.insert(key, i);
        days[key] << e;
    }
    QList<QStringList> rows;
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        const MonthDay md{it.key() / 100, it.key() % 100};
        if (it.value().size() < kMinEventsPerDay)
            throw InputError(u"%1: %2月%3日只有 %4 个事件，至少要 %5 个"_s.arg(where(t, firstLine.value(it.key())))
                                 .arg(md.month)
                                 .arg(md.day)
                                 .arg(it.value().size())
                                 .arg(kMinEventsPerDay));
        rows << QStringList{QString::number(md.month), QString::number(md.day), historyPage(md, it.value())};
    }
    return rows;
}

QList<QStringList> BuildBirthdayRows(const LoadedTable &t)
{
    QList<QStringList> rows;
    QHash<QString, qsizetype> seen;
    QHash<QString, qsizetype> sentences;
    for (qsizetype i = 0; i < t.rows.size(); ++i) {
        const QStringList &r = t.rows[i];
        const MonthDay md = ParseMonthDay(r[0]);
        if (!md.month)
            throw InputError(u"%1: “%2” 不是真实的日期（应写作 MM-DD）"_s.arg(where(t, i), r[0]));
        const QString text = r[1].trimmed();
        const int n = HanCount(text);
        if (n < kMinBirthdayChars)
            throw InputError(u"%1: 文字只有 %2 个汉字，至少要 %3 个"_s.arg(where(t, i)).arg(n).arg(kMinBirthdayChars));
        if (seen.contains(text))
            throw InputError(u"%1: 文字与 %2 相同"_s.arg(where(t, i), where(t, seen.value(text))));
        seen.insert(text, i);
        // Each day says its own things: no sentence of one day's text comes
        // back in another's.
        qsizetype from = 0;
        for (qsizetype k = 0; k < text.size(); ++k) {
            if (k + 1 < text.size() && !u"。！？"_s.contains(text.at(k)))
                continue;
            const QString sentence = text.mid(from, k + 1 - from).trimmed();
            from = k + 1;
            if (HanCount(sentence) == 0)
                continue;
            const auto other = sentences.constFind(sentence);
            if (other != sentences.cend() && *other != i)
                throw InputError(u"%1: 句子“%2”在 %3 已经用过"_s.arg(where(t, i), sentence, where(t, *other)));
            sentences.insert(sentence, i);
        }
        rows << QStringList{QString::number(dayKey(md)), text};
    }
    return rows;
}

void AddDayTables(const Inputs &inputs, TableRows &tables)
{
    const QDir curated(QDir(inputs.dataDir).filePath(u"curated"_s));
    tables[kHistoryTable] =
        BuildHistoryRows(LoadTableFile(curated.filePath(kHistoryTable + u".tsv"_s), HistorySourceSpec()));
    tables[kBirthdayTable] =
        BuildBirthdayRows(LoadTableFile(curated.filePath(kBirthdayTable + u".tsv"_s), BirthdaySourceSpec()));
}

void CheckDayTable(const QString &table, const QList<QStringList> &rows)
{
    // Keys are decimal texts without leading zeros: month and day in two
    // columns for 历史上的今天, month × 100 + day in one for 生日分析.
    const auto number = [](const QString &text) {
        bool ok = false;
        const int n = text.toInt(&ok);
        return ok && QString::number(n) == text ? n : 0;
    };
    const bool history = table == kHistoryTable;
    QSet<int> keys;
    for (const QStringList &r : rows) {
        const int key = history ? number(r[0]) * 100 + number(r[1]) : number(r[0]);
        if ((history && (!number(r[0]) || !number(r[1]))) || !QDate::isValid(2000, key / 100, key % 100))
            throw InputError(history ? u"%1: “%2月%3日” 不是真实的日期"_s.arg(table, r[0], r[1])
                                     : u"%1: “%2” 不是真实的日期"_s.arg(table, r[0]));
        keys.insert(key);
    }
    checkEveryDay(table, keys);
}

void ValidateDayTables(const TableRows &tables)
{
    CheckDayTable(kHistoryTable, tables.value(kHistoryTable));
    CheckDayTable(kBirthdayTable, tables.value(kBirthdayTable));
}

} // namespace qelvora::makedata
