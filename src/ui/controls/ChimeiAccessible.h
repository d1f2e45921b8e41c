#pragma once

#include <QString>

class QWidget;

// The stop-name strip as a screen reader reads it: static text holding the name shown,
// with its "次は" where the strip drew one, told to a listening reader at every change.
namespace ChimeiAccessible {

// Once, before a strip is first asked for.
void Install();

// `strip` now shows `shown`.
void Shown(QWidget* strip, const QString& shown);

// What `strip` reads as.
QString ShownText(const QWidget* strip);

} // namespace ChimeiAccessible
