/*
 * Works out how a zodiac animal stands to the year's 太岁 and sets it out as text. Animals and years
 * are both reduced to branch numbers 0..11, 子 first, so a relation is a comparison of two small
 * integers. FortuneText takes the year's branch from its pillar, asks TaiSuiRelations for the
 * names that hold, and looks up one written text per name under TextKey. Callers that fill the
 * text table must build their keys the same way.
 */
#include "core/funtools/zodiacfortune.h"

#include "core/calendar/cncalendar.h"
#include "core/calendar/solarterms.h"

#include <QDate>

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace qelvora::ZodiacFortune {

namespace CC = CnCalendar;

namespace {

constexpr std::array<const char16_t *, 12> kAnimals{u"鼠", u"牛", u"虎", u"兔", u"龙", u"蛇",
                                                    u"马", u"羊", u"猴", u"鸡", u"狗", u"猪"};

// The civil date of 立春 in year y, at its true moment.
QDate beginningOfSpring(int y)
{
    // The moment counts days from 1 for 1 January, with the time of day as its fraction. The whole
    // part less one is therefore the offset: 35.4 gives 1 January plus 34 days, 4 February.
    const double day = CC::SolarTermMoment(y, 3);
    return QDate(y, 1, 1).addDays(static_cast<qint64>(std::floor(day)) - 1);
}

QString dateText(const QDate &d)
{
    return u"%1年%2月%3日"_s.arg(d.year()).arg(d.month()).arg(d.day());
}

} // namespace

QString AnimalName(int branch)
{
    if (branch < 0 || branch > 11)
        return {};
    return QString::fromUtf16(kAnimals[static_cast<size_t>(branch)]);
}

int BranchOfAnimal(const QString &animal)
{
    for (int b = 0; b < 12; ++b)
        if (animal == AnimalName(b))
            return b;
    return -1;
}

const QStringList &RelationNames()
{
    static const QStringList names{u"值太岁"_s, u"冲太岁"_s, u"刑太岁"_s, u"破太岁"_s,
                                   u"害太岁"_s, u"三合"_s,   u"六合"_s,   u"平"_s};
    return names;
}

// Several relations can hold at once, and the order of the tests is the order of the result: 巳 (5)
// in a 申 (8) year gives 刑太岁, 破太岁 and 六合.
QStringList TaiSuiRelations(int branch, int yearBranch)
{
    // Tests each pair both ways round, so a table lists it once.
    const auto pairIn = [&](std::initializer_list<std::pair<int, int>> pairs) {
        for (const auto &[x, y] : pairs)
            if ((branch == x && yearBranch == y) || (branch == y && yearBranch == x))
                return true;
        return false;
    };
    const auto groupOf = [](int b, std::initializer_list<std::initializer_list<int>> groups) {
        int i = 0;
        for (const auto &g : groups) {
            for (int x : g)
                if (x == b)
                    return i;
            ++i;
        }
        return -1;
    };
    QStringList r;
    if (branch == yearBranch)
        r << u"值太岁"_s;
    if ((branch + 6) % 12 == yearBranch)
        r << u"冲太岁"_s;
    // 子卯 相刑, 寅巳申 and 丑戌未 刑 one another; 辰午酉亥 punish themselves
    // and count with 值太岁 already.
    const int pg = groupOf(branch, {{0, 3}, {2, 5, 8}, {1, 10, 7}});
    // Without pg >= 0, two branches outside the groups, such as 辰 and 午, would both give -1 and
    // count as one group.
    if (branch != yearBranch && pg >= 0 && pg == groupOf(yearBranch, {{0, 3}, {2, 5, 8}, {1, 10, 7}}))
        r << u"刑太岁"_s;
    if (pairIn({{0, 9}, {3, 6}, {4, 1}, {7, 10}, {2, 11}, {5, 8}}))
        r << u"破太岁"_s;
    if (pairIn({{0, 7}, {1, 6}, {2, 5}, {3, 4}, {8, 11}, {9, 10}}))
        r << u"害太岁"_s;
    // Branches of one triad lie four apart and share a remainder: 子 0, 辰 4 and 申 8 all leave 0.
    if (branch != yearBranch && branch % 4 == yearBranch % 4)
        r << u"三合"_s;
    if (pairIn({{0, 1}, {2, 11}, {3, 10}, {4, 9}, {5, 8}, {6, 7}}))
        r << u"六合"_s;
    if (r.isEmpty())
        r << u"平"_s;
    return r;
}

int ChineseYearAt(int y, int m, int d, int h, int minute)
{
    return CC::TermMonthAt(y, m, d, h, minute, CC::TermRule::Exact).year;
}

QString TextKey(const QString &animal, const QString &relation)
{
    return animal + u'·' + relation;
}

QString FortuneText(int year, int branch, const QHash<QString, QString> &texts)
{
    // The pillar's remainder by 12 is the year's branch: 2024 is 甲辰, index 40, and 40 % 12 = 4 is
    // 辰.
    const CC::GanZhi pillar = CC::GanZhiOfYear(year);
    const QString animal = AnimalName(branch);
    const QString yearName = CC::GanZhiName(pillar);
    const QString taiSui = CC::BranchName(pillar % 12);
    const QStringList relations = TaiSuiRelations(branch, pillar % 12);
    QStringList parts;
    parts << u"【%1年（%2年）属%3的人】"_s.arg(year).arg(yearName, animal)
          << u"%1年自%2立春起，至%3立春止，太岁在%4，生肖属%5。"_s.arg(yearName, dateText(beginningOfSpring(year)),
                                                                       dateText(beginningOfSpring(year + 1)), taiSui,
                                                                       AnimalName(pillar % 12))
          << u"属%1的人与本年太岁的关系：%2。"_s.arg(animal, relations.join(u'、'));
    for (const QString &r : relations) {
        const QString text = texts.value(TextKey(animal, r));
        parts << u"\n【%1】"_s.arg(r) + (text.isEmpty() ? QString() : u'\n' + text);
    }
    return parts.join(u'\n');
}

} // namespace qelvora::ZodiacFortune
