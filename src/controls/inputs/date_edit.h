#pragma once

#include <QDateEdit>

class QCalendarWidget;

/// A date field whose calendar drops down. Digits typed into the open calendar make a date of their own, which the
/// calendar takes after a pause, with Return, or drops with Escape; the calendar of this field also drops it when it
/// goes before then (when the program ends, for one), as Qt's own calendar would keep what it held for ever.
class tCtrlDateEdit : public QDateEdit {
    Q_OBJECT

public:
    explicit tCtrlDateEdit(QWidget* aParent = nullptr);
};

/// Drops the date that digits typed into the calendar's days have begun, as Escape there does; without one, nothing
/// happens.
void EndTypedDate(QCalendarWidget& aCalendar);
