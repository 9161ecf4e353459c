// The real clock and the user's locale names, through QDateTime and QLocale.
// The time-of-day text is the locale's long time format without its
// time-zone part.
#pragma once

#include <QLocale>

#include "base/Clock.h"
#include "base/LocaleNames.h"

namespace quillmere {

class QtClock : public Clock {
public:
    LocalDateTime now() const override;
    std::optional<CalendarDate> localDay(std::int64_t unixSeconds) const override;
};

class QtLocaleNames : public LocaleNames {
public:
    explicit QtLocaleNames(QLocale locale = QLocale::system());

    std::string weekdayName(int dayOfWeek) const override;
    std::string monthAbbreviation(int month) const override;
    std::string timeOfDay(int hour, int minute, int second) const override;
    std::string longDate(const CalendarDate& date) const override;

    // The long time format with the time-zone field and the blanks around it removed.
    static QString timeFormatWithoutZone(const QLocale& locale);

private:
    QLocale m_locale;
    QString m_timeFormat;
};

} // namespace quillmere
