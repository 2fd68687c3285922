#pragma once
// Dates and times. A date number counts days since 30 December 1899 in the
// proleptic Gregorian calendar; the fraction is the time of day.

#include <QDate>

#include "expr/Value.h"

namespace tavrix {

struct Session;

// The date number of a day of the calendar (years 1..9999); false when there is
// no such day. abdate and the dates of data files both count with it.
bool CalendarDayNumber(int year, int month, int day, double& number);

// The date numbers of the calendar's first and last days (1 January 0001 and
// 31 December 9999).
inline constexpr double FirstDateNumber = -693593;
inline constexpr double LastDateNumber = 2958465;
// The day a date number falls on (the day its whole part below it counts), and
// the date number of a day.
QDate DayOfDateNumber(double number);
double DateNumberOf(QDate date);

void FnNowS(Session& s, Value* a);
void FnAbdate(Session& s, Value* a);
void FnDateS(Session& s, Value* a);
void FnTimeS(Session& s, Value* a);
void FnCdateS(Session& s, Value* a);

} // namespace tavrix
