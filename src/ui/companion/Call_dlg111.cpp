/*
 * Lets the user pick a day on a modal calendar and carries it in and out of a date record.
 * Call_dlg111 hands the request to the host, while ShowDlg111 builds the dialog, runs it and
 * converts between the record and QDate. The record is both input and output, and is written only
 * after the dialog is accepted.
 */
#include "ui/companion/Call_dlg111.h"

#include "core/platform/Host.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace companion {

int32_t ShowDlg111(QWidget* owner, DateRecord& date, const QDate& today) {
    QDialog dialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint);
    dialog.setWindowTitle(QStringLiteral("日付の選択"));
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar->setFirstDayOfWeek(Qt::Sunday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(true);
    const QDate given(date.Year, date.Month, date.Day);
    // A blank record has month 0 and day 0, which QDate rejects, so the calendar opens on today.
    calendar->setSelectedDate(given.isValid() ? given : today);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    // Leaving here on cancel keeps the record untouched.
    if (dialog.exec() != QDialog::Accepted) return 0;
    const QDate d = calendar->selectedDate();
    date.Year = static_cast<int16_t>(d.year());
    date.Month = static_cast<int16_t>(d.month());
    date.Day = static_cast<int16_t>(d.day());
    // Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday's 7 into 0 and leaves
    // Monday 1 to Saturday 6 as they are.
    date.DayOfWeek = static_cast<int16_t>(d.dayOfWeek() % 7);
    return 1;
}

int32_t Call_dlg111(platform::Host& host, QWidget* owner, DateRecord& date) {
    return host.DatePicker(owner, date);
}

} // namespace companion
