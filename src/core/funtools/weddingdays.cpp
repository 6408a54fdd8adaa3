#include "core/funtools/weddingdays.h"

#include "core/calendar/cncalendar.h"

#include <QDate>
#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace qelvora::WeddingDays {

namespace CC = CnCalendar;

namespace {

constexpr std::array<const char16_t *, 12> kOfficers{u"青龙", u"明堂", u"天刑", u"朱雀", u"金匮", u"天德",
                                                     u"白虎", u"玉堂", u"天牢", u"玄武", u"司命", u"勾陈"};
constexpr std::array<const char16_t *, 12> kAnimals{u"鼠", u"牛", u"虎", u"兔", u"龙", u"蛇",
                                                    u"马", u"羊", u"猴", u"鸡", u"狗", u"猪"};
constexpr std::array<const char16_t *, 7> kWeekdays{u"星期日", u"星期一", u"星期二", u"星期三",
                                                    u"星期四", u"星期五", u"星期六"};

int mod(int a, int n)
{
    return ((a % n) + n) % n;
}

// The branch of the solar month that holds the end of the day: a day on which
// a 节 falls already belongs to the new month, as the almanacs print it.
int monthBranchOf(int y, int m, int d)
{
    int ny = y, nm = m, nd = d;
    CC::NextDay(ny, nm, nd);
    const CC::SolarMonth sm = CC::TermMonth(ny, nm, nd, 0);
    return (sm.month + 1) % 12; // month 1 is 寅
}

} // namespace

QString OfficerName(int officer)
{
    if (officer < 0 || officer > 11)
        return {};
    return QString::fromUtf16(kOfficers[static_cast<size_t>(officer)]);
}

int DayOfficer(int monthBranch, int dayBranch)
{
    const int qinglong = mod(monthBranch - 2, 6) * 2;
    return mod(dayBranch - qinglong, 12);
}

bool IsYellowPath(int officer)
{
    switch (officer) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 7:
    case 10:
        return true;
    default:
        return false;
    }
}

Day DayFacts(int y, int m, int d)
{
    Day day;
    day.year = y;
    day.month = m;
    day.day = d;
    day.dayGanZhi = CC::DayGanZhi(y, m, d, 12);
    day.monthBranch = monthBranchOf(y, m, d);
    day.officer = DayOfficer(day.monthBranch, day.dayGanZhi % 12);
    day.weekday = CC::WeekdayOf(y, m, d);
    if (const auto lunar = CC::LunarDate(y, m, d)) {
        day.lunarMonth = lunar->month;
        day.leapMonth = lunar->leap;
        day.lunarDay = lunar->day;
        // Day 30 of the month comes 30 - n days after day n, or never.
        const QDate later = QDate(y, m, d).addDays(30 - lunar->day);
        const auto end = CC::LunarDate(later.year(), later.month(), later.day());
        day.longMonth = end && end->day == 30;
    }
    return day;
}

bool IsWeddingDay(const Day &day)
{
    if (!IsYellowPath(day.officer))
        return false;
    if (day.dayGanZhi % 12 == (day.monthBranch + 6) % 12) // 月破
        return false;
    switch (day.lunarDay) {
    case 3:
    case 7:
    case 13:
    case 18:
    case 22:
    case 27: // 三娘煞
        return false;
    default:
        return true;
    }
}

QList<Day> WeddingDaysOf(int y)
{
    QList<Day> days;
    if (y < kFirstYear || y > kLastYear)
        return days;
    for (QDate date(y, 1, 1); date.year() == y; date = date.addDays(1)) {
        const int branch = CC::DayGanZhi(y, date.month(), date.day(), 12) % 12;
        // Only a 黄道 day needs its lunar date.
        if (!IsYellowPath(DayOfficer(monthBranchOf(y, date.month(), date.day()), branch)))
            continue;
        const Day day = DayFacts(y, date.month(), date.day());
        if (IsWeddingDay(day))
            days.append(day);
    }
    return days;
}

QString ClashText(int dayGanZhi)
{
    if (dayGanZhi < 0 || dayGanZhi > 59)
        return {};
    const int stem = dayGanZhi % 10;
    const int branch = dayGanZhi % 12;
    const int opposite = (branch + 6) % 12;
    // The stem five places on is the one the day stem controls (甲 wood on
    // 戊 earth, 己 earth on 癸 water); with the opposite branch it makes the
    // pillar that 天克地冲 the day.
    const int pillar = CC::CombineGanZhi((stem + 4) % 10, opposite);
    // 申子辰 煞南, 寅午戌 煞北, 亥卯未 煞西, 巳酉丑 煞东.
    static constexpr std::array<const char16_t *, 4> kSha{u"南", u"东", u"北", u"西"};
    const QString sha = QString::fromUtf16(kSha[static_cast<size_t>(branch % 4)]);
    return u"冲"_s + QString::fromUtf16(kAnimals[static_cast<size_t>(opposite)]) + u'(' + CC::GanZhiName(pillar) +
           u")煞"_s + sha;
}

QString DayLine(const Day &day)
{
    const QString date = u"%1年%2月%3日"_s.arg(day.year).arg(day.month).arg(day.day);
    const QString lunar = u"农历%1%2月(%3)%4日 "_s.arg(day.leapMonth ? u"闰"_s : QString())
                              .arg(day.lunarMonth, 2, 10, QLatin1Char('0'))
                              .arg(day.longMonth ? u"大"_s : u"小"_s)
                              .arg(day.lunarDay, 2, 10, QLatin1Char('0'));
    return date + u'\t' + lunar + u'\t' + QString::fromUtf16(kWeekdays[static_cast<size_t>(day.weekday)]) + u'\t' +
           ClashText(day.dayGanZhi);
}

QString WeddingDayList(int y)
{
    QStringList lines{u"%1年结婚黄道吉日表"_s.arg(y)};
    for (const Day &day : WeddingDaysOf(y))
        lines << DayLine(day);
    return lines.join(u'\n');
}

QString ZodiacYearTable()
{
    QStringList animals, branches;
    for (int i = 0; i < 12; ++i) {
        animals << QString::fromUtf16(kAnimals[static_cast<size_t>(i)]);
        branches << CC::BranchName(i);
    }
    QStringList lines{animals.join(u"\t"_s), branches.join(u"\t"_s)};
    // 1900 is a 庚子 year, so each line starts with a year of the rat.
    for (int first = 1900; first <= 2092; first += 12) {
        QStringList years;
        for (int y = first; y < first + 12; ++y)
            years << QString::number(y);
        lines << years.join(u"\t"_s);
    }
    return lines.join(u'\n');
}

} // namespace qelvora::WeddingDays
