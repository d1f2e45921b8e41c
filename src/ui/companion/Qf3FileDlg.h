#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Host;
}

class QWidget;

namespace companion {

// Modal file picker. `filter` is description and pattern pairs, each piece ended
// by a NUL, with one more NUL at the end ("Wave(*.wav)\0*.wav\0\0"); several
// patterns in one piece are separated by ';'. `mode` 0 opens an existing file.
// Returns the chosen file's full path, or an empty text when cancelled.
QString Qf3FileDlg(platform::Host& host, QWidget* owner, int mode, const QString& filter,
                   const QString& initial, const QString& title);

// The pairs of such a filter as the picker's name filters ("Wave(*.wav) (*.wav)").
QStringList FileDlgNameFilters(const QString& filter);

// Goes through the host; ShowFileDlg is the picker itself, as the desktop host shows it.
QString ShowFileDlg(QWidget* owner, int mode, const QString& filter, const QString& initial,
                    const QString& title);

} // namespace companion
