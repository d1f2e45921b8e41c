#pragma once

// Qt 6.4 makes a widget's accessible interface as soon as the widget is shown or given a
// text, whether or not anything listens (later versions ask first): a start-up cost for
// every widget. Once deferred, a widget asked for while no screen reader is active gets a
// placeholder that answers as no interface at all; when a reader becomes active, the
// placeholders go and the real interfaces are made as the reader asks for them.
class QObject;

namespace platform {

// Installed for the rest of the run; a second call does nothing. After the QApplication.
void DeferAccessibleInterfaces();

// True where a widget asked for now gets a placeholder. Qt asks the factory installed last
// first, so a factory of our own widgets, installed later, asks this before it answers.
bool AccessibleDeferred(const QObject* object);

// The placeholders standing in now.
int AccessiblePlaceholders();

} // namespace platform
