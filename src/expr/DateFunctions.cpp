#include "expr/DateFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <string>

#include "core/Messages.h"
#include "core/Session.h"
#include "core/TextEncoding.h"

// Names and layouts come from the default QLocale, which is the user's locale
// unless a program (a test) sets another. Strings of the language are bytes, so
// the names are written in Latin-1; a name beyond Latin-1 shows "?" for the
// characters it cannot write.
//
// The calendar runs from 1 January 0001 to 31 December 9999. now$, cdate$ and
// date$ refuse a day outside it with M25, as abdate does: a year of five digits
// or before year 1 has no four-digit layout. time$ shows only a time of day, so
// an offset that passes midnight wraps round the clock.

namespace tavrix {
namespace {

constexpr double FirstDay = FirstDateNumber;
constexpr double LastDay = LastDateNumber;

qint64 DayZero() {
    return QDate(1899, 12, 30).toJulianDay();
}
QDate DateOf(double day) {
    return QDate::fromJulianDay(DayZero() + static_cast<qint64>(day));
}

std::string Bytes(const QString& text) {
    return ToWindows1252(text);
}
QString Year4(int year) {
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

bool InvalidDate(Session& s) {
    return FailOK(s, "M25: Invalid date");
}

// `from` moved by int(days) whole days; false (M25) when that leaves the calendar.
bool ShiftDate(Session& s, QDate from, double days, QDate& to) {
    const double day = DateNumberOf(from) + std::trunc(days);
    if (!(day >= FirstDay && day <= LastDay)) return InvalidDate(s);
    to = DateOf(day);
    return true;
}

// The locale's long time layout without its time-zone field: a time of day alone
// belongs to no zone.
QString LongTimeLayout() {
    const QString layout = QLocale().timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (QChar c : layout) {
        if (c == u'\'') quoted = !quoted;
        if (quoted || c != u't') kept += c;
    }
    return kept.simplified();
}

} // namespace

double DateNumberOf(QDate date) {
    return static_cast<double>(date.toJulianDay() - DayZero());
}

QDate DayOfDateNumber(double number) {
    return QDate::fromJulianDay(DayZero() + static_cast<qint64>(std::floor(number)));
}

bool CalendarDayNumber(int year, int month, int day, double& number) {
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) return false;
    number = DateNumberOf(QDate(year, month, day));
    return true;
}

// now$(n): "  hh:nn ddd d mmm yyyy " for now plus int(n) days.
void FnNowS(Session& s, Value* a) {
    const QDateTime now = QDateTime::currentDateTime();
    QDate date;
    if (!ShiftDate(s, now.date(), a[0].number, date)) return;
    const QLocale locale;
    a[0].SetString(Bytes(QStringLiteral("  ") + now.time().toString(u"HH:mm") + u' ' +
                         locale.dayName(date.dayOfWeek(), QLocale::ShortFormat) + u' ' +
                         QString::number(date.day()) + u' ' +
                         locale.monthName(date.month(), QLocale::ShortFormat) + u' ' +
                         Year4(date.year()) + u' '));
}

// abdate(d, m, y): the date number of a day of the calendar.
void FnAbdate(Session& s, Value* a) {
    const double d = std::nearbyint(a[0].number), m = std::nearbyint(a[1].number),
                 y = std::nearbyint(a[2].number);
    double number = 0;
    if (!(y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31) ||
        !CalendarDayNumber(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), number)) {
        InvalidDate(s);
        return;
    }
    a[0].SetNumber(number);
}

// date$(x): "dddd, d mmmm yyyy". x counts days and their fractions from the
// start of 30 December 1899, so -0.25 is 18:00 on 29 December: the day is the
// whole part rounded down, which keeps 1 January 0001 the first day allowed.
void FnDateS(Session& s, Value* a) {
    const double x = a[0].number;
    if (x < FirstDay) {
        FailOK(s, "M26: Date earlier thsn 1st Jan. 1 A.D.");
        return;
    }
    const double day = std::floor(x);
    if (!(day <= LastDay)) {
        InvalidDate(s);
        return;
    }
    const QDate date = DateOf(day);
    const QLocale locale;
    a[0].SetString(Bytes(locale.dayName(date.dayOfWeek()) + QStringLiteral(", ") +
                         QString::number(date.day()) + u' ' + locale.monthName(date.month()) +
                         u' ' + Year4(date.year())));
}

// time$(x): the time of day x seconds from now.
void FnTimeS(Session&, Value* a) {
    const double offset = std::isfinite(a[0].number) ? std::fmod(a[0].number, 86400.0) : 0.0;
    const QTime time = QTime::currentTime().addMSecs(static_cast<int>(std::llround(offset * 1000)));
    a[0].SetString(Bytes(QLocale().toString(time, LongTimeLayout())));
}

// cdate$(x): today plus int(x) days in the locale's short date layout.
void FnCdateS(Session& s, Value* a) {
    QDate date;
    if (!ShiftDate(s, QDate::currentDate(), a[0].number, date)) return;
    a[0].SetString(Bytes(QLocale().toString(date, QLocale::ShortFormat)));
}

} // namespace tavrix
