#include "core/calendar/solarterms.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace qelvora::CnCalendar {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;
constexpr double kJ2000 = 2451545.0;
// Julian Day Number less DayNumber, for every existing date.
constexpr int kJulianDayOffset = 1721423;
constexpr double kBeijingOffsetDays = 8.0 / 24;
constexpr double kMeanDegreesPerDay = 360.0 / 365.2422;

// One periodic term of VSOP87: amplitude × cos(phase + frequency × τ), with
// τ in Julian millennia from J2000 and the amplitude in 1e-8 radian (or AU).
struct Term {
    double amplitude, phase, frequency;
};

// The Earth's heliocentric longitude in the abridged VSOP87 (version D, of
// the equinox of date) that Meeus tabulates in "Astronomical Algorithms",
// Appendix III; it is good to about a second of arc, a third of a minute of
// time for the Sun.
constexpr std::array<Term, 64> kL0{{
    {175347046, 0, 0},
    {3341656, 4.6692568, 6283.0758500},
    {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},
    {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},
    {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},
    {1199, 1.1096, 1577.3435},
    {990, 5.233, 5884.927},
    {902, 2.045, 26.298},
    {857, 3.508, 398.149},
    {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},
    {492, 4.205, 775.523},
    {357, 2.920, 0.067},
    {317, 5.849, 11790.629},
    {284, 1.899, 796.298},
    {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},
    {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},
    {202, 2.458, 6069.777},
    {156, 0.833, 213.299},
    {132, 3.411, 2942.463},
    {126, 1.083, 20.775},
    {115, 0.645, 0.980},
    {103, 0.636, 4694.003},
    {102, 0.976, 15720.839},
    {102, 4.267, 7.114},
    {99, 6.21, 2146.17},
    {98, 0.68, 155.42},
    {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},
    {85, 3.67, 71430.70},
    {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},
    {74, 3.50, 3154.69},
    {74, 4.68, 801.82},
    {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},
    {61, 1.82, 7084.90},
    {57, 2.78, 6286.60},
    {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},
    {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},
    {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},
    {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},
    {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},
    {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
}};

constexpr std::array<Term, 34> kL1{{
    {628331966747, 0, 0},       {206059, 2.678235, 6283.075850},
    {4303, 2.6351, 12566.1517}, {425, 1.590, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},         {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.40, 796.30},         {36, 0.47, 775.52},
    {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},        {19, 4.97, 213.30},
    {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},        {12, 2.08, 4694.00},
    {11, 0.77, 553.57},         {10, 1.30, 6286.60},
    {10, 4.24, 1349.87},        {9, 2.70, 242.73},
    {9, 5.64, 951.72},          {8, 5.30, 2352.87},
    {6, 2.65, 9437.76},         {6, 4.67, 4690.48},
}};

constexpr std::array<Term, 20> kL2{{
    {52919, 0, 0},      {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},   {16, 5.19, 26.30},
    {16, 3.68, 155.42}, {10, 0.76, 18849.23},      {9, 2.06, 77713.77},     {7, 0.83, 775.52},  {5, 4.66, 1577.34},
    {4, 1.03, 7.11},    {4, 3.44, 5573.14},        {3, 5.14, 796.30},       {3, 6.05, 5507.55}, {3, 1.19, 242.73},
    {3, 6.12, 529.69},  {3, 0.31, 398.15},         {3, 2.28, 553.57},       {2, 4.38, 5223.69}, {2, 3.75, 0.98},
}};

constexpr std::array<Term, 7> kL3{{
    {289, 5.844, 6283.076},
    {35, 0, 0},
    {17, 5.49, 12566.15},
    {3, 5.20, 155.42},
    {1, 4.72, 3.52},
    {1, 5.30, 18849.23},
    {1, 5.97, 242.73},
}};

constexpr std::array<Term, 3> kL4{{{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}}};
constexpr std::array<Term, 1> kL5{{{1, 3.14, 0}}};

// The leading terms of the radius vector: the aberration needs the distance
// only to a few parts in 1e5.
constexpr std::array<Term, 6> kR0{{
    {100013989, 0, 0},
    {1670700, 3.0984635, 6283.0758500},
    {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715},
    {1628, 1.1739, 5753.3849},
    {1576, 2.8469, 7860.4194},
}};
constexpr std::array<Term, 2> kR1{{{103019, 1.107490, 6283.075850}, {1721, 1.0644, 12566.1517}}};

double Sum(std::span<const Term> terms, double tau)
{
    double s = 0;
    for (const Term &t : terms)
        s += t.amplitude * std::cos(t.phase + t.frequency * tau);
    return s;
}

double Normalized(double degrees)
{
    const double r = std::fmod(degrees, 360.0);
    const double up = r < 0 ? r + 360 : r;
    return up < 360 ? up : 0; // -1e-14 + 360 rounds to 360
}

// The difference a - b of two longitudes, in -180..180.
double LongitudeDifference(double a, double b)
{
    return Normalized(a - b + 180) - 180;
}

// Year numbers with a year 0 (1 BC), as the time scales count them.
int AstronomicalYear(int y)
{
    return y < 0 ? y + 1 : y;
}

// Start of civil day y-m-d in Beijing time, as a Julian Day of that clock.
double BeijingMidnight(int y, int m, int d)
{
    return DayNumber(y, m, d) + kJulianDayOffset - 0.5;
}

} // namespace

double DeltaT(double year)
{
    if (year >= 1860 && year < 1900) {
        const double t = year - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t - 0.0004473624 * std::pow(t, 4) +
               std::pow(t, 5) / 233174;
    }
    if (year >= 1900 && year < 1920) {
        const double t = year - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * std::pow(t, 4);
    }
    if (year >= 1920 && year < 1941) {
        const double t = year - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (year >= 1941 && year < 1961) {
        const double t = year - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (year >= 1961 && year < 1986) {
        const double t = year - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (year >= 1986 && year < 2005) {
        const double t = year - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * std::pow(t, 4) +
               0.00002373599 * std::pow(t, 5);
    }
    if (year >= 2005 && year < 2050) {
        const double t = year - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (year - 1820) / 100;
    if (year >= 2050 && year < 2150)
        return -20 + 32 * u * u - 0.5628 * (2150 - year);
    return -20 + 32 * u * u;
}

double JulianDayOfBeijingTime(int y, int m, int d, int h, int minute)
{
    return BeijingMidnight(y, m, d) + (h * 60 + minute) / 1440.0 - kBeijingOffsetDays;
}

double ApparentSolarLongitude(double jde)
{
    const double tau = (jde - kJ2000) / 365250;
    const double earth =
        (Sum(kL0, tau) +
         tau * (Sum(kL1, tau) +
                tau * (Sum(kL2, tau) + tau * (Sum(kL3, tau) + tau * (Sum(kL4, tau) + tau * Sum(kL5, tau)))))) /
        1e8;
    const double radius = (Sum(kR0, tau) + tau * Sum(kR1, tau)) / 1e8;

    // Nutation in longitude, to half a second of arc (Meeus ch. 22).
    const double t = tau * 10;
    const double node = (125.04452 - 1934.136261 * t) * kDegree;
    const double sunMean = (280.4665 + 36000.7698 * t) * kDegree;
    const double moonMean = (218.3165 + 481267.8813 * t) * kDegree;
    const double nutation = -17.20 * std::sin(node) - 1.32 * std::sin(2 * sunMean) - 0.23 * std::sin(2 * moonMean) +
                            0.21 * std::sin(2 * node);
    // Seconds of arc: the step from VSOP87 to the FK5 frame, nutation, and
    // the aberration of light.
    const double corrections = -0.09033 + nutation - 20.4898 / radius;
    return Normalized(earth / kDegree + 180 + corrections / 3600);
}

double EquationOfTime(double jde)
{
    const double tau = (jde - kJ2000) / 365250;
    const double t = tau * 10;
    // The Sun's mean longitude (Meeus 28.2).
    const double meanLongitude =
        Normalized(280.4664567 + 360007.6982779 * tau + 0.03032028 * tau * tau + tau * tau * tau / 49931 -
                   std::pow(tau, 4) / 15300 - std::pow(tau, 5) / 2000000);
    // Nutation in longitude and obliquity (the larger terms, Meeus ch. 22),
    // and the true obliquity of the ecliptic.
    const double node = (125.04452 - 1934.136261 * t) * kDegree;
    const double sunMean = (280.4665 + 36000.7698 * t) * kDegree;
    const double moonMean = (218.3165 + 481267.8813 * t) * kDegree;
    const double nutationLongitude = (-17.20 * std::sin(node) - 1.32 * std::sin(2 * sunMean) -
                                      0.23 * std::sin(2 * moonMean) + 0.21 * std::sin(2 * node)) /
                                     3600;
    const double nutationObliquity = (9.20 * std::cos(node) + 0.57 * std::cos(2 * sunMean) +
                                      0.10 * std::cos(2 * moonMean) - 0.09 * std::cos(2 * node)) /
                                     3600;
    const double obliquity =
        (23.4392911 - 0.0130042 * t - 1.64e-7 * t * t + 5.04e-7 * t * t * t + nutationObliquity) * kDegree;
    const double lambda = ApparentSolarLongitude(jde) * kDegree;
    const double rightAscension =
        Normalized(std::atan2(std::cos(obliquity) * std::sin(lambda), std::cos(lambda)) / kDegree);
    const double degrees =
        LongitudeDifference(meanLongitude - 0.0057183 - rightAscension + nutationLongitude * std::cos(obliquity), 0);
    return degrees * 4; // 1° of the Sun's hour angle is 4 minutes
}

double TrueSolarOffsetMinutes(int y, int m, int d, int h, int minute, double longitude)
{
    const double jd = JulianDayOfBeijingTime(y, m, d, h, minute);
    const double year = AstronomicalYear(y) + (DayOfYear(y, m, d) - 0.5) / 365.25;
    return (longitude - 120) * 4 + EquationOfTime(jd + DeltaT(year) / 86400);
}

double SolarTermMoment(int y, int n)
{
    const double target = Normalized(270.0 + 15.0 * n);
    // The short formula is within an hour: two or three steps of Newton's
    // method at the Sun's mean rate close in to well under a second.
    const double yearStart = BeijingMidnight(y, 1, 1) - 1;
    double jd = yearStart + SolarTermDay(y, n) - kBeijingOffsetDays; // UT
    const double deltaT = DeltaT(AstronomicalYear(y) + (jd - yearStart) / 365.25) / 86400;
    for (int i = 0; i < 6; ++i) {
        const double step = LongitudeDifference(target, ApparentSolarLongitude(jd + deltaT)) / kMeanDegreesPerDay;
        jd += step;
        if (std::abs(step) < 1e-7)
            break;
    }
    return jd + kBeijingOffsetDays - yearStart;
}

SolarMonth TermMonthAt(int y, int m, int d, int h, int minute, TermRule rule)
{
    if (rule == TermRule::Formula)
        return TermMonth(y, m, d, h);
    const double jd = JulianDayOfBeijingTime(y, m, d, h, minute);
    const double year = AstronomicalYear(y) + (DayOfYear(y, m, d) - 0.5) / 365.25;
    const double longitude = ApparentSolarLongitude(jd + DeltaT(year) / 86400);
    // 立春 at 315° opens month 1 (寅); every 30° further opens the next.
    const int month = static_cast<int>(Normalized(longitude - 315) / 30) + 1;
    // January and early February before 立春 still belong to last year's
    // 子 and 丑 months.
    return {(m <= 2 && month >= 11) ? (y == 1 ? -1 : y - 1) : y, month};
}

GanZhi MonthGanZhiOf(const SolarMonth &sm)
{
    // 五虎遁: the 寅 month of a 甲 or 己 year is 丙寅, and so on.
    static constexpr std::array<int, 5> kFirstMonthStem{2, 4, 6, 8, 0};
    const int base = kFirstMonthStem[GanZhiOfYear(sm.year) % 10 % 5];
    return CombineGanZhi(((sm.month - 1) % 10 + base) % 10, (sm.month + 1) % 12);
}

GanZhi YearGanZhiAt(int y, int m, int d, int h, int minute, TermRule rule)
{
    return GanZhiOfYear(TermMonthAt(y, m, d, h, minute, rule).year);
}

GanZhi MonthGanZhiAt(int y, int m, int d, int h, int minute, TermRule rule)
{
    return MonthGanZhiOf(TermMonthAt(y, m, d, h, minute, rule));
}

} // namespace qelvora::CnCalendar
