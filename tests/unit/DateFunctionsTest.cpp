// Date numbers, date$ and the clock functions, checked against the C++ calendar
// (std::chrono) and the C library's clock. The test program fixes the locale to
// English (United Kingdom).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "expr/DateFunctions.h"
#include "support/TestSupport.h"

namespace tavrix::test {
namespace {

using namespace std::chrono;

const sys_days DayZero = 1899y / December / 30;

// Sunday comes first because weekday::c_encoding() numbers the days from 0 for Sunday to 6 for
// Saturday, and its result is used directly as the index here and in ShortDays.
const char* const LongDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};
const char* const ShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Indexed by month number minus one, since std::chrono counts months from 1: September is 9 and so
// entry 8.
const char* const LongMonths[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
// English (United Kingdom) abbreviates September with four letters.
const char* const ShortMonths[] = {"Jan", "Feb", "Mar",  "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};

std::string LongDate(sys_days day) {
    const year_month_day ymd{day};
    char text[64];
    // The day is not padded but the year is padded to four digits, so the first day of the
    // calendar reads "Monday, 1 January 0001".
    std::snprintf(text, sizeof text, "%s, %u %s %04d", LongDays[weekday{day}.c_encoding()],
                  static_cast<unsigned>(ymd.day()),
                  LongMonths[static_cast<unsigned>(ymd.month()) - 1], static_cast<int>(ymd.year()));
    return text;
}

// Worked out by arithmetic alone, so the second loop of the sweep does not lean on std::chrono:
// 1900 is no leap year, 2000 is one.
bool GregorianLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Calls a handler directly: the sweep below makes half a million calls.
Value Call(Session& s, void (*fn)(Session&, Value*), std::vector<double> args) {
    // The handler gets its arguments as an array and leaves its result in the first slot, over the
    // first argument. So args must hold at least one number.
    std::vector<Value> a(args.size());
    for (size_t i = 0; i < args.size(); ++i)
        a[i].SetNumber(args[i]);
    fn(s, a.data());
    return a[0];
}

// Every month of years 1..9999: its first and last day get consecutive numbers
// across month ends, date$ names both, and the day after the last is refused.
TEST(DateFunctions, EveryMonthRoundTrips) {
    TestRun run;
    // Carried from month to month by adding each length, so a single gap or overlap in the
    // numbering shows up at the next month.
    double expectedFirst = -693593; // 1 January 0001
    for (int y = 1; y <= 9999; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const sys_days first = year{y} / month{m} / 1;
            const sys_days last = year_month_day_last{year{y}, month_day_last{month{m}}};
            // The difference between first and last day is one short of the length: 31 January
            // less 1 January is 30, plus 1 gives 31.
            const double length = static_cast<double>((last - first).count()) + 1;
            // Converted beforehand because a braced list of doubles does not accept int or
            // unsigned variables without a cast.
            const double M = m, Y = y;
            ASSERT_EQ(Call(run.s, FnAbdate, {1, M, Y}).number, expectedFirst) << m << "/" << y;
            ASSERT_EQ(Call(run.s, FnAbdate, {length, M, Y}).number, expectedFirst + length - 1)
                << m << "/" << y;
            // The fraction is a time of day and must not change the date. For negative numbers
            // this needs rounding down: -693593 + 0.75 is -693592.25, which still belongs to day
            // -693593.
            ASSERT_EQ(Call(run.s, FnDateS, {expectedFirst + 0.75}).text, LongDate(first))
                << m << "/" << y;
            ASSERT_EQ(Call(run.s, FnDateS, {expectedFirst + length - 0.25}).text, LongDate(last))
                << m << "/" << y;
            Call(run.s, FnAbdate, {length + 1, M, Y});
            ASSERT_TRUE(run.s.run.Failed()) << length + 1 << "/" << m << "/" << y;
            // The same run serves the whole sweep, so the failure just provoked is cleared;
            // otherwise the next month's check could pass on this month's refusal.
            run.s.run.end = RunEnd::Running;
            expectedFirst += length;
        }
    }
    // After the last December the counter stands at the day following it, hence the minus one.
    EXPECT_EQ(expectedFirst - 1, 2958465); // 31 December 9999
    for (int y = 1; y <= 9999; ++y) {      // the rule itself, apart from the calendar library
        Call(run.s, FnAbdate, {29, 2, static_cast<double>(y)});
        ASSERT_EQ(run.s.run.Failed(), !GregorianLeap(y)) << y;
        run.s.run.end = RunEnd::Running;
    }
}

TEST(DateFunctions, KnownDates) {
    TestRun run;
    const struct {
        const char* expr;
        double want;
    } numbers[] = {{"abdate(29,2,2000)", 36585},    {"abdate(1,1,1900)", 2},
                   {"abdate(1,1,2000)", 36526},     {"abdate(1,1,1)", -693593},
                   {"abdate(31,12,9999)", 2958465}, {"abdate(1.5,1,2000)", 36527},
                   {"abdate(2.5,1,2000)", 36527}}; // halves to even
    // These go through the expression evaluator as text, unlike the sweep, which calls the
    // handlers directly. Days 1.5 and 2.5 both round to 2, so both give 36526 + 1.
    for (const auto& c : numbers)
        EXPECT_EQ(run.Eval(c.expr), c.want) << c.expr;
    const struct {
        const char* expr;
        const char* want;
    } texts[] = {{"date$(2)", "Monday, 1 January 1900"},
                 {"date$(-693593)", "Monday, 1 January 0001"},
                 {"date$(-0.25)", "Friday, 29 December 1899"}, // 18:00 the day before
                 {"date$(0.99)", "Saturday, 30 December 1899"},
                 {"date$(2958465.9)", "Friday, 31 December 9999"},
                 {"date$(abdate(3,3,2003))", "Monday, 3 March 2003"}};
    for (const auto& c : texts)
        EXPECT_EQ(run.EvalString(c.expr), c.want) << c.expr;
    EXPECT_TRUE(run.Boxes().empty());
}

TEST(DateFunctions, RefusedDates) {
    // The cases sit just past the limits: -693593.5 rounds down to the day before 1 January 0001,
    // and 2958466 is the day after 31 December 9999. A date too early gets M26 from date$ but M25
    // from cdate$.
    const char* cases[][2] = {
        {"abdate(29,2,1900)", "M25: Invalid date"},
        {"abdate(1,1,0)", "M25: Invalid date"},
        {"abdate(1,1,10000)", "M25: Invalid date"},
        {"abdate(1,13,2000)", "M25: Invalid date"},
        {"abdate(0,1,2000)", "M25: Invalid date"},
        {"abdate(1e300,1,2000)", "M25: Invalid date"},
        {"date$(-700000)", "M26: Date earlier thsn 1st Jan. 1 A.D."},
        {"date$(-693593.5)", "M26: Date earlier thsn 1st Jan. 1 A.D."},
        {"date$(2958466)", "M25: Invalid date"},
        {"now$(4e6)", "M25: Invalid date"},
        {"cdate$(-1e9)", "M25: Invalid date"},
    };
    for (const auto& c : cases) {
        // Each case stops its run, so each gets a fresh one.
        TestRun run;
        ExpectStops(run, c[0], c[1], BoxButtons::OK);
    }
}

// The local clock read around a call; the call is repeated when the clock moved
// to another second meanwhile.
template <typename Expect>
void CheckAgainstClock(TestRun& run, const std::string& expr, Expect expect) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const std::string got = run.EvalString(expr);
        // Equal readings on both sides mean the call ran within that second, so the expected text
        // can be built from the first reading.
        if (std::time(nullptr) != before) continue;
        std::tm local{};
        localtime_r(&before, &local);
        EXPECT_EQ(got, expect(local)) << expr;
        return;
    }
    FAIL() << "the clock would not stand still for " << expr;
}

sys_days Today(const std::tm& t) {
    // std::tm counts years from 1900 and months from 0, but days of the month from 1.
    return year{t.tm_year + 1900} / (t.tm_mon + 1) / t.tm_mday;
}

TEST(DateFunctions, NowTimeAndTodayFollowTheClock) {
    TestRun run;
    run.s.vars.strings[0] = "12"; // a string adds nothing
    // The offset is cut towards zero, not rounded down as in date$: -1.9 gives one day back, 400.5
    // gives 400 days on.
    const struct {
        const char* expr;
        int days;
    } nows[] = {
        {"now$(0)", 0}, {"now$(1)", 1}, {"now$(-1.9)", -1}, {"now$(400.5)", 400}, {"now$(a$)", 0}};
    for (const auto& c : nows)
        CheckAgainstClock(run, c.expr, [&](const std::tm& t) {
            // Adding to a day count rather than to calendar fields carries over month and year
            // ends.
            const sys_days day = Today(t) + days{c.days};
            const year_month_day ymd{day};
            char text[64];
            std::snprintf(text, sizeof text, "  %02d:%02d %s %u %s %04d ", t.tm_hour, t.tm_min,
                          ShortDays[weekday{day}.c_encoding()], static_cast<unsigned>(ymd.day()),
                          ShortMonths[static_cast<unsigned>(ymd.month()) - 1],
                          static_cast<int>(ymd.year()));
            return std::string(text);
        });

    const struct {
        const char* expr;
        long seconds;
    } times[] = {{"time$(0)", 0},
                 {"time$(3600)", 3600},
                 {"time$(-60)", -60},
                 {"time$(86400*3+5)", 5},
                 {"time$(a$)", 0}};
    for (const auto& c : times)
        CheckAgainstClock(run, c.expr, [&](const std::tm& t) {
            // The remainder keeps the sign of a negative sum, so a day is added and the remainder
            // taken again. At 00:00:30 with -60 the sum is -30, which becomes 86370, or 23:59:30.
            // Whole days drop out, as in 86400*3+5.
            const long clock =
                ((t.tm_hour * 3600L + t.tm_min * 60 + t.tm_sec + c.seconds) % 86400 + 86400) %
                86400;
            char text[16];
            std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", clock / 3600, clock / 60 % 60,
                          clock % 60);
            return std::string(text);
        });

    const struct {
        const char* expr;
        int days;
    } dates[] = {{"cdate$(0)", 0}, {"cdate$(1.7)", 1}, {"cdate$(-366)", -366}, {"cdate$(a$)", 0}};
    // Going back 366 days lands in an earlier year whatever today is.
    for (const auto& c : dates)
        CheckAgainstClock(run, c.expr, [&](const std::tm& t) {
            const year_month_day ymd{Today(t) + days{c.days}};
            char text[16];
            std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(ymd.day()),
                          static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
            return std::string(text);
        });
    EXPECT_TRUE(run.Boxes().empty());
}

} // namespace
} // namespace tavrix::test
