/*
 * Hands the core dates, times and locale texts as plain structs and UTF-8 strings. The clock half
 * holds no state and asks the system at each call; the naming half works from a locale and a time
 * format fixed at construction.
 */
#include "QtClock.h"

#include <QDateTime>
#include <QRegularExpression>

namespace quillmere {

LocalDateTime QtClock::now() const
{
    // One reading supplies both date and time: two could straddle midnight and pair the old day
    // with the new hour.
    const QDateTime t = QDateTime::currentDateTime();
    const QDate d = t.date();
    const QTime tod = t.time();
    return LocalDateTime{d.year(), d.month(), d.day(), d.dayOfWeek(), tod.hour(), tod.minute(), tod.second(), tod.msec()};
}

std::optional<CalendarDate> QtClock::localDay(std::int64_t unixSeconds) const
{
    const QDate d = QDateTime::fromSecsSinceEpoch(unixSeconds).date();
    if (!d.isValid())
        return std::nullopt;
    return CalendarDate{d.year(), d.month(), d.day(), d.dayOfWeek()};
}

// The format is read from the member because the parameter has been moved from by then, which
// relies on m_locale being declared before m_timeFormat.
QtLocaleNames::QtLocaleNames(QLocale locale) : m_locale(std::move(locale)), m_timeFormat(timeFormatWithoutZone(m_locale)) {}

std::string QtLocaleNames::weekdayName(int dayOfWeek) const
{
    return m_locale.dayName(dayOfWeek, QLocale::LongFormat).toStdString();
}

std::string QtLocaleNames::monthAbbreviation(int month) const
{
    return m_locale.monthName(month, QLocale::ShortFormat).toStdString();
}

std::string QtLocaleNames::timeOfDay(int hour, int minute, int second) const
{
    return m_locale.toString(QTime(hour, minute, second), m_timeFormat).toStdString();
}

std::string QtLocaleNames::longDate(const CalendarDate& date) const
{
    return m_locale.toString(QDate(date.year, date.month, date.day), QLocale::LongFormat).toStdString();
}

QString QtLocaleNames::timeFormatWithoutZone(const QLocale& locale)
{
    QString f = locale.timeFormat(QLocale::LongFormat);
    // The zone is "t" (or "tt", "ttt"... in newer formats) outside quotes;
    // drop it with the blanks that separated it from the time.
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'\'')
            quoted = !quoted;
        // Quoted text keeps its letters: "'at' h:mm t" leaves this loop as "'at' h:mm " and the
        // trim below drops the last blank.
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    out.replace(QRegularExpression(QStringLiteral("\\s+$")), QString());
    out.replace(QRegularExpression(QStringLiteral("^\\s+")), QString());
    out.replace(QRegularExpression(QStringLiteral("\\s{2,}")), QStringLiteral(" "));
    return out;
}

} // namespace quillmere
