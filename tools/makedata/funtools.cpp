// The tables of the fun-tools window, built from the sectioned texts of
// data/curated/funtools:
//
// 生肖太岁.txt  one text for each animal and each relation it can have to a
//     year's 太岁 (worked out from the branches); the program tells any
//     year's fortunes from them.
// 嫁娶宜日.tsv  the almanac's wedding rule: the day pillars each month branch
//     marks 宜嫁娶.
// 指纹预测.txt  a reading for each count of whorls, and for the thumb and the
//     index finger being a whorl (O) or a loop (X); the 32 codes combine them.
// 星座配对.txt  each sign in love, each angle between two signs (first line
//     its verdict, second the short line, then the paragraph), and each pair
//     of elements; the 144 ordered pairs combine them.
// 血型配对.txt  each type as husband and as wife, and each unordered pair
//     (first line its verdict); the 16 ordered pairs combine them.
// 生男生女.txt  the chart: one line per age, twelve 男/女 for the months.
// 节日大全.txt, 指纹说明.txt, 生男生女说明.txt  the fixed texts, whole.
#include "funtexts.h"
#include "inputs.h"
#include "tablefile.h"

#include "core/calendar/cncalendar.h"
#include "core/funtools/weddingdays.h"
#include "core/funtools/zodiacfortune.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace qelvora::makedata {

namespace {

const QStringList kAnimals{u"鼠"_s, u"牛"_s, u"虎"_s, u"兔"_s, u"龙"_s, u"蛇"_s,
                           u"马"_s, u"羊"_s, u"猴"_s, u"鸡"_s, u"狗"_s, u"猪"_s};
const QStringList kSigns{u"白羊座"_s, u"金牛座"_s, u"双子座"_s, u"巨蟹座"_s, u"狮子座"_s, u"处女座"_s,
                         u"天秤座"_s, u"天蝎座"_s, u"射手座"_s, u"摩羯座"_s, u"水瓶座"_s, u"双鱼座"_s};
// Elements of the signs in turn: 火 土 风 水.
const QStringList kSignElements{u"火"_s, u"土"_s, u"风"_s, u"水"_s};
const QStringList kBloodTypes{u"A"_s, u"B"_s, u"O"_s, u"AB"_s};
const QStringList kFixedTexts{u"节日大全"_s, u"指纹说明"_s, u"生男生女说明"_s};

// The first line of 指纹说明. The page passes the rhyme on as folklore, not as
// research.
const QString kFingerprintOpening = u"民间常说，人的性情与生俱来。巧的是，人\n"_s;

// Minimum lengths in Chinese characters.
constexpr int kFortuneChars = 40;
constexpr int kFingerprintChars = 80;
constexpr int kStarPairChars = 200;
constexpr int kBloodPairChars = 150;

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw InputError(u"%1: 无法读取"_s.arg(path));
    return QString::fromUtf8(f.readAll());
}

QString dropComments(const QString &text)
{
    QStringList kept;
    for (const QString &line : text.split(u'\n')) {
        if (!line.startsWith(u'#'))
            kept << (line.endsWith(u'\r') ? line.chopped(1) : line);
    }
    while (!kept.isEmpty() && kept.first().trimmed().isEmpty())
        kept.removeFirst();
    while (!kept.isEmpty() && kept.last().trimmed().isEmpty())
        kept.removeLast();
    return kept.join(u'\n');
}

int chineseChars(const QString &text)
{
    int n = 0;
    for (QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            ++n;
    return n;
}

struct Sections {
    QString file;
    QMap<QString, QString> map;
    QString at(const QString &key) const
    {
        const auto it = map.constFind(key);
        if (it == map.cend() || it->isEmpty())
            throw InputError(u"%1: 缺少段落 [%2]"_s.arg(file, key));
        return *it;
    }
};

Sections readSections(const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name);
    return {path, ParseSections(readText(path), path)};
}

// First line and the rest of a section.
std::pair<QString, QString> headAndBody(const QString &text)
{
    const qsizetype nl = text.indexOf(u'\n');
    if (nl < 0)
        return {text.trimmed(), {}};
    return {text.left(nl).trimmed(), text.mid(nl + 1).trimmed()};
}

void addFortunes(const QString &dir, TableRows &tables)
{
    const Sections s = readSections(dir, u"生肖太岁.txt"_s);
    QList<QStringList> rows;
    QSet<QString> used;
    for (int b = 0; b < 12; ++b) {
        const QString animal = ZodiacFortune::AnimalName(b);
        for (const QString &relation : ZodiacFortune::RelationNames()) {
            bool occurs = false;
            for (int y = 0; y < 12 && !occurs; ++y)
                occurs = ZodiacFortune::TaiSuiRelations(b, y).contains(relation);
            if (!occurs)
                continue;
            const QString key = ZodiacFortune::TextKey(animal, relation);
            rows.append(QStringList{animal, relation, s.at(key)});
            used.insert(key);
        }
    }
    for (auto it = s.map.cbegin(); it != s.map.cend(); ++it)
        if (!used.contains(it.key()))
            throw InputError(u"%1: 段落 [%2] 不是某个生肖会有的关系"_s.arg(s.file, it.key()));
    tables[u"生肖运势"_s] = rows;
}

void addWeddingRule(const QString &dir, TableRows &tables)
{
    const QString path = QDir(dir).filePath(u"嫁娶宜日.tsv"_s);
    tables[u"嫁娶宜日"_s] = WeddingRuleRows(readText(path), path);
}

void addFingerprints(const QString &dir, TableRows &tables)
{
    const Sections s = readSections(dir, u"指纹预测.txt"_s);
    QList<QStringList> rows;
    // Codes in the order O before X, thumb first.
    for (int bits = 0; bits < 32; ++bits) {
        QString code;
        int whorls = 0;
        for (int finger = 0; finger < 5; ++finger) {
            const bool whorl = !(bits & (16 >> finger));
            code += whorl ? u'O' : u'X';
            whorls += whorl ? 1 : 0;
        }
        const QString reading = s.at(u"斗%1"_s.arg(whorls)) + s.at(u"拇指"_s + code[0]) + s.at(u"食指"_s + code[1]);
        rows.append(QStringList{code, reading});
    }
    tables[u"指纹预测"_s] = rows;
}

void addStarPairs(const QString &dir, TableRows &tables)
{
    const Sections s = readSections(dir, u"星座配对.txt"_s);
    QList<QStringList> rows;
    for (int a = 0; a < 12; ++a) {
        for (int b = 0; b < 12; ++b) {
            const int distance = (b - a + 12) % 12;
            const int angle = std::min(distance, 12 - distance); // 0 同宫 … 6 对宫
            const auto [title, rest] = headAndBody(s.at(u"相位%1"_s.arg(angle)));
            const auto [line, aspect] = headAndBody(rest);
            QString e1 = kSignElements[a % 4], e2 = kSignElements[b % 4];
            if (kSignElements.indexOf(e1) > kSignElements.indexOf(e2))
                std::swap(e1, e2);
            const auto fill = [&](QString text) {
                return text.replace(u"{A}"_s, kSigns[a]).replace(u"{B}"_s, kSigns[b]);
            };
            QStringList text{s.at(kSigns[a])};
            if (b != a)
                text << s.at(kSigns[b]);
            text << fill(aspect) << s.at(e1 + e2);
            rows.append(QStringList{kSigns[a], kSigns[b], title, fill(line), text.join(u"\n\n"_s)});
        }
    }
    tables[u"星座配对"_s] = rows;
}

void addBloodPairs(const QString &dir, TableRows &tables)
{
    const Sections s = readSections(dir, u"血型配对.txt"_s);
    QList<QStringList> rows;
    for (int m = 0; m < 4; ++m) {
        for (int w = 0; w < 4; ++w) {
            const QString pair = kBloodTypes[std::min(m, w)] + u'+' + kBloodTypes[std::max(m, w)];
            const auto [verdict, body] = headAndBody(s.at(pair));
            const QString text =
                s.at(u"男"_s + kBloodTypes[m]) + u"\n\n"_s + s.at(u"女"_s + kBloodTypes[w]) + u"\n\n"_s + body;
            rows.append(QStringList{kBloodTypes[m], kBloodTypes[w], verdict, text});
        }
    }
    tables[u"血型配对"_s] = rows;
}

void addBoyGirlChart(const QString &dir, TableRows &tables)
{
    const QString path = QDir(dir).filePath(u"生男生女.txt"_s);
    QList<QStringList> rows;
    int lineNo = 0;
    for (const QString &raw : readText(path).split(u'\n')) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        if (f.size() != 2 || f[1].size() != 12)
            throw InputError(u"%1:%2: 须为 年龄<Tab>十二个男或女"_s.arg(path).arg(lineNo));
        // ID numbers the rows; nn is the woman's age; m1 … m12 the months.
        QStringList row{QString::number(rows.size() + 1), f[0]};
        for (QChar c : f[1])
            row << QString(c);
        rows.append(row);
    }
    tables[u"生男生女"_s] = rows;
}

void addFixedTexts(const QString &dir, TableRows &tables)
{
    QList<QStringList> rows;
    for (const QString &title : kFixedTexts)
        rows.append(QStringList{title, dropComments(readText(QDir(dir).filePath(title + u".txt"_s)))});
    tables[u"固定文本"_s] = rows;
}

struct Problems {
    QStringList list;
    void add(const QString &p) { list << p; }
};

void requireLength(Problems &p, const QString &where, const QString &text, int chars)
{
    if (chineseChars(text) < chars)
        p.add(u"%1: 只有 %2 字，至少要 %3 字"_s.arg(where).arg(chineseChars(text)).arg(chars));
}

} // namespace

QMap<QString, QString> ParseSections(const QString &text, const QString &fileName)
{
    QMap<QString, QString> sections;
    static const QRegularExpression header(u"^\\[([^\\]]+)\\]\\s*$"_s);
    QString key;
    QStringList lines;
    const auto close = [&] {
        if (key.isEmpty())
            return;
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        sections.insert(key, lines.join(u'\n'));
    };
    int lineNo = 0;
    for (QString line : text.split(u'\n')) {
        ++lineNo;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(u'#'))
            continue;
        const auto m = header.match(line);
        if (m.hasMatch()) {
            close();
            key = m.captured(1).trimmed();
            if (sections.contains(key))
                throw InputError(u"%1:%2: 段落 [%3] 重复"_s.arg(fileName).arg(lineNo).arg(key));
            lines.clear();
            continue;
        }
        if (key.isEmpty()) {
            if (!line.trimmed().isEmpty())
                throw InputError(u"%1:%2: 第一个段落之前有文字"_s.arg(fileName).arg(lineNo));
            continue;
        }
        if (lines.isEmpty() && line.trimmed().isEmpty())
            continue;
        lines << line.trimmed();
    }
    close();
    return sections;
}

QList<QStringList> WeddingRuleRows(const QString &text, const QString &fileName)
{
    QList<QStringList> rows;
    int lineNo = 0;
    for (QString line : text.split(u'\n')) {
        ++lineNo;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        if (f.size() != 2 || f[1].trimmed().isEmpty())
            throw InputError(u"%1:%2: 须为 月建<Tab>日干支（以空格分隔）"_s.arg(fileName).arg(lineNo));
        for (const QString &pillar : f[1].split(u' ', Qt::SkipEmptyParts))
            rows.append(QStringList{f[0].trimmed(), pillar});
    }
    return rows;
}

QStringList MissingFestivals(const QString &text)
{
    // The traditional festivals, and the days the list must not lose again.
    QStringList problems;
    for (const QString &name : {u"春节"_s, u"除夕"_s, u"元宵节"_s, u"寒食节"_s, u"清明节"_s, u"端午节"_s, u"七夕节"_s,
                                u"中秋节"_s, u"重阳节"_s, u"中国人民警察节"_s})
        if (!text.contains(name + u'['))
            problems << u"节日大全: 缺少%1"_s.arg(name);
    return problems;
}

QStringList FestivalListProblems(const QString &text)
{
    QStringList problems;
    const QStringList lines = text.split(u'\n');
    // The first line opens as it always did; later entries of January follow.
    if (!lines.value(0).startsWith(u"新年元旦[01/01] 腊八节[农历十二月初八]"))
        problems << u"节日大全: 第一行不对"_s;
    if (lines.size() != 12)
        problems << u"节日大全: 须有十二行（一月至十二月），现有 %1 行"_s.arg(lines.size());
    static const QRegularExpression item(u"([^\\s\\[\\]]+)\\[([^\\]]*)\\]"_s);
    static const QRegularExpression solar(u"^(\\d\\d)/(\\d\\d)$"_s);
    static const QRegularExpression lunar(
        u"^农历(正|二|三|四|五|六|七|八|九|十|十一|十二|腊)月"
        "(初[一二三四五六七八九十]|十[一二三四五六七八九]|二十|廿[一二三四五六七八九]|三十|最后一天)$"_s);
    static const QRegularExpression rule(
        u"^(?:([一二三四五六七八九十]|十一|十二)月)?第[一二三四五]个星期[一二三四五六日]$"_s);
    static const QStringList terms{u"清明"_s, u"冬至"_s, u"秋分"_s, u"夏至"_s, u"春分"_s, u"立春"_s};
    static const QStringList monthNames{u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s,   u"六"_s,
                                        u"七"_s, u"八"_s, u"九"_s, u"十"_s, u"十一"_s, u"十二"_s};
    for (int i = 0; i < lines.size(); ++i) {
        const QString where = u"节日大全 第 %1 行"_s.arg(i + 1);
        int count = 0;
        QString rest = lines[i];
        for (auto it = item.globalMatch(lines[i]); it.hasNext();) {
            const auto m = it.next();
            ++count;
            rest.replace(m.captured(0), QString());
            const QString date = m.captured(2);
            if (const auto s = solar.match(date); s.hasMatch()) {
                const int month = s.captured(1).toInt(), day = s.captured(2).toInt();
                // A leap day is no yearly festival.
                if (month != i + 1 || day < 1 || day > CnCalendar::DaysInMonth(2001, month))
                    problems << where + u": 日期 "_s + date + u" 不在本月或不存在"_s;
            } else if (const auto r = rule.match(date); r.hasMatch()) {
                if (!r.captured(1).isEmpty() && monthNames.indexOf(r.captured(1)) != i)
                    problems << where + u": 规则 "_s + date + u" 不在本月"_s;
            } else if (!lunar.match(date).hasMatch() && !(date.endsWith(u"当天") && terms.contains(date.chopped(2))) &&
                       !(date.endsWith(u"前一天") && terms.contains(date.chopped(3)))) {
                problems << where + u": 日期写法不明 "_s + date;
            }
        }
        if (count == 0)
            problems << where + u": 没有节日"_s;
        if (!rest.trimmed().isEmpty())
            problems << where + u": 多余的文字 "_s + rest.trimmed();
    }
    return problems;
}

void AddFunTables(const Inputs &inputs, TableRows &tables)
{
    const QString dir = QDir(inputs.dataDir).filePath(u"curated/funtools"_s);
    addFortunes(dir, tables);
    addWeddingRule(dir, tables);
    addFingerprints(dir, tables);
    addStarPairs(dir, tables);
    addBloodPairs(dir, tables);
    addBoyGirlChart(dir, tables);
    addFixedTexts(dir, tables);
}

void ValidateFunTables(const TableRows &tables)
{
    Problems p;
    const auto rows = [&](const QString &table, int count) {
        const QList<QStringList> r = tables.value(table);
        if (r.size() != count)
            p.add(u"%1: 应有 %2 行，现有 %3 行"_s.arg(table).arg(count).arg(r.size()));
        return r;
    };
    // Every animal has 值, 冲, 破, 害, 三合, 六合 and 平; all but 辰, 午, 酉
    // and 亥 (which punish themselves) also 刑: 12 × 8 - 4 texts.
    QSet<QString> fortunes;
    for (const QStringList &r : rows(u"生肖运势"_s, 92)) {
        requireLength(p, u"生肖运势 "_s + r[0] + u'·' + r[1], r[2], kFortuneChars);
        if (ZodiacFortune::AnimalName(ZodiacFortune::BranchOfAnimal(r[0])) != r[0] ||
            !ZodiacFortune::RelationNames().contains(r[1]))
            p.add(u"生肖运势: %1·%2 不是生肖与关系"_s.arg(r[0], r[1]));
        fortunes.insert(ZodiacFortune::TextKey(r[0], r[1]));
    }
    for (int b = 0; b < 12; ++b)
        for (int y = 0; y < 12; ++y)
            for (const QString &relation : ZodiacFortune::TaiSuiRelations(b, y))
                if (!fortunes.contains(ZodiacFortune::TextKey(ZodiacFortune::AnimalName(b), relation)))
                    p.add(u"生肖运势: 缺少 %1·%2"_s.arg(ZodiacFortune::AnimalName(b), relation));
    QStringList ruleProblems;
    const WeddingDays::WeddingRule rule = WeddingDays::ReadWeddingRule(tables.value(u"嫁娶宜日"_s), ruleProblems);
    p.list << ruleProblems << WeddingDays::MonthsWithoutDays(rule);
    QSet<QString> codes;
    for (const QStringList &r : rows(u"指纹预测"_s, 32)) {
        static const QRegularExpression code(u"^[OX]{5}$"_s);
        if (!code.match(r[0]).hasMatch())
            p.add(u"指纹预测: 代码 %1 不对"_s.arg(r[0]));
        codes.insert(r[0]);
        requireLength(p, u"指纹预测 "_s + r[0], r[1], kFingerprintChars);
    }
    if (codes.size() != 32)
        p.add(u"指纹预测: 须有全部 32 个代码"_s);
    const QList<QStringList> stars = rows(u"星座配对"_s, 144);
    for (int i = 0; i < stars.size(); ++i) {
        const QStringList &r = stars[i];
        const QString where = u"星座配对 %1-%2"_s.arg(r[0], r[1]);
        if (r[0] != kSigns.value(i / 12) || r[1] != kSigns.value(i % 12))
            p.add(where + u": 顺序不对"_s);
        if (r[2].isEmpty() || r[3].isEmpty() || r[3].contains(u'\n'))
            p.add(where + u": 缺少结果或短评不止一行"_s);
        requireLength(p, where, r[4], kStarPairChars);
    }
    for (const QStringList &r : rows(u"血型配对"_s, 16)) {
        const QString where = u"血型配对 %1-%2"_s.arg(r[0], r[1]);
        if (r[2].isEmpty())
            p.add(where + u": 缺少总体评价"_s);
        requireLength(p, where, r[3], kBloodPairChars);
    }
    const QList<QStringList> chart = rows(u"生男生女"_s, 28);
    for (int i = 0; i < chart.size(); ++i) {
        if (chart[i][1] != QString::number(18 + i))
            p.add(u"生男生女: 第 %1 行应为 %2 岁"_s.arg(i + 1).arg(18 + i));
        for (int m = 2; m < chart[i].size(); ++m)
            if (chart[i][m] != u"男" && chart[i][m] != u"女")
                p.add(u"生男生女 %1 岁 %2 月: 只能是男或女"_s.arg(chart[i][1]).arg(m - 1));
    }
    const QList<QStringList> fixed = rows(u"固定文本"_s, kFixedTexts.size());
    for (const QStringList &r : fixed) {
        if (r[0] == u"节日大全")
            p.list << FestivalListProblems(r[1]) << MissingFestivals(r[1]);
        else if (r[0] == u"指纹说明" && !r[1].startsWith(kFingerprintOpening))
            p.add(u"指纹说明: 第一行不对"_s);
        else if (r[0] == u"生男生女说明" && !r[1].startsWith(u"本数据来源流传多年的《清宫珍藏生男生女预测表》。\n"))
            p.add(u"生男生女说明: 第一行不对"_s);
    }
    if (!p.list.isEmpty())
        throw InputError(p.list.join(u'\n'));
}

} // namespace qelvora::makedata
