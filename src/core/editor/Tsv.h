#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Tab-separated cells as spreadsheets put them on the clipboard: rows end in CR LF or
// LF, a cell holding a tab, a line break or a quote is enclosed in quotes with its
// quotes doubled.
namespace Tsv {

std::vector<QStringList> Parse(const QString& text);
QString Format(const std::vector<QStringList>& rows);

} // namespace Tsv
