/*
 * Runs a modal file picker for opening or saving and turns a NUL-separated filter text into Qt
 * name filters. Qf3FileDlg passes the request to the host; ShowFileDlg sets up the dialog, using
 * FileDlgNameFilters for the filter and PreparePicker for the look, and returns the path with
 * native separators.
 */
#include "ui/companion/Qf3FileDlg.h"

#include "core/platform/Host.h"
#include "ui/companion/PickerLayout.h"

#include <QDir>
#include <QFileDialog>

namespace companion {

QString ShowFileDlg(QWidget* owner, int mode, const QString& filter, const QString& initial,
                    const QString& title) {
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(mode == 0 ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(mode == 0 ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = FileDlgNameFilters(filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!initial.isEmpty()) dialog.selectFile(initial);
    PreparePicker(dialog);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : QDir::toNativeSeparators(files.first());
}

QStringList FileDlgNameFilters(const QString& filter) {
    // The double NUL ends the list; anything after it is not part of the filter.
    QStringList pieces = filter.split(QChar(u'\0'));
    QStringList result;
    // Steps over whole pairs. "Wave(*.wav)\0*.wav\0\0" splits into "Wave(*.wav)", "*.wav" and two
    // empty pieces: the first pair is taken, and the empty description at index 2 ends the loop.
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        const QString& description = pieces[i];
        QString patterns = pieces[i + 1];
        if (description.isEmpty() || patterns.isEmpty()) break;
        // Qt separates patterns by spaces, so "*.wav;*.mp3" becomes "*.wav *.mp3". A piece holding
        // just ";" ends up empty and its pair is skipped.
        patterns.replace(QChar(u';'), QChar(u' '));
        patterns = patterns.simplified();
        if (!patterns.isEmpty()) result << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return result;
}

QString Qf3FileDlg(platform::Host& host, QWidget* owner, int mode, const QString& filter,
                   const QString& initial, const QString& title) {
    return host.FilePicker(owner, mode, filter, initial, title);
}

} // namespace companion
