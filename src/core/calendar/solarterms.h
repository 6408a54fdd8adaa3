#pragma once

#include "core/calendar/cncalendar.h"

// Solar terms at the true moment: the instant at which the Sun's apparent
// ecliptic longitude reaches a multiple of 15°, in Beijing time (UTC+8). The
// short formula of SolarTermDay is up to about half an hour off, which puts a
// child born near a month's first term into the wrong month; the terms here
// come out within a minute of the published tables from 1900 to 2100.
namespace qelvora::CnCalendar {

// How the pillars find the solar month of a birth moment.
enum class TermRule {
    Formula, // SolarTermDay and the hour, as the program always did; the minute does not count
    Exact,   // the Sun's apparent longitude at the minute of birth
};

// TT - UT in seconds for a decimal year (the polynomials of Espenak and
// Meeus from 1860 to 2150; the long-term parabola outside).
double DeltaT(double year);
// Julian Day (UT) of the civil moment y-m-d h:min in Beijing time.
double JulianDayOfBeijingTime(int y, int m, int d, int h, int minute);
// Apparent geocentric ecliptic longitude of the Sun in degrees 0..360, of
// the equinox of date, at Julian Ephemeris Day jde (TT).
double ApparentSolarLongitude(double jde);
// The equation of time in minutes (apparent minus mean solar time) at Julian
// Ephemeris Day jde, from the same solar model: the Sun's mean longitude less
// its apparent right ascension (Meeus ch. 28). Within ±17 minutes.
double EquationOfTime(double jde);
// Minutes to add to Beijing time (the mean time of 120° E) at the civil
// moment y-m-d h:minute for the true solar time of a place at the given
// longitude (degrees east): (longitude - 120°) × 4 minutes plus the equation
// of time.
double TrueSolarOffsetMinutes(int y, int m, int d, int h, int minute, double longitude);

// The moment of solar term n of year y, numbered as by SolarTermDay (0 冬至
// of the preceding December, 3 立春 … 25 小寒 of the next January), as day
// of year plus fraction of the day in Beijing time.
double SolarTermMoment(int y, int n);

// The solar month of a birth moment. With TermRule::Formula this is
// TermMonth(y, m, d, h).
SolarMonth TermMonthAt(int y, int m, int d, int h, int minute, TermRule rule);
// The month pillar of a solar month (the 寅 month's stem follows from the
// year's stem).
GanZhi MonthGanZhiOf(const SolarMonth &month);
GanZhi YearGanZhiAt(int y, int m, int d, int h, int minute, TermRule rule);
GanZhi MonthGanZhiAt(int y, int m, int d, int h, int minute, TermRule rule);

} // namespace qelvora::CnCalendar
