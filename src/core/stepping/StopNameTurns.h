#pragma once

#include "core/controls/ChimeiTurns.h"
#include "core/stepping/RouteProfile.h"

#include <QList>
#include <QString>
#include <QStringList>

// The names of a stop the strip shows in turn, in the chosen languages' order: "ja" the
// fare file's name, "ja-Hrkt" the profile's reading, others the profile's names. Languages
// the stop has no name in are left out; where none is left the Japanese name shows alone.
// The two Japanese ones take the "次は" prefix, the others none.
QList<ChimeiTurn> StopNameTurns(const QString& name, const RouteProfile::Stop* stop, const QStringList& languages);
