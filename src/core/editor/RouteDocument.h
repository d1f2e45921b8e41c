#pragma once

#include "core/sound/TapeFile.h"
#include "core/stepping/FareFile.h"
#include "core/stepping/RouteProfile.h"
#include "core/stepping/StopRecord.h"

#include <QByteArray>
#include <QStringList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// One stop as the editor holds it. The name's bytes as read are kept while the name
// is unchanged, so a name written with the second code of a duplicated character
// (髙 as 0xEEE0) is written back as it was.
struct EditorStop {
    QString name;
    QByteArray nameBytes; // as read; used while keepBytes
    bool keepBytes = false;
    int16_t ticketNo = 0;
    std::array<int16_t, StopRecord::ColumnCount + 1> cols{}; // 1 to 150; 0 unused
    // From the route's profile: how the name is spoken, and the keys not known here.
    QString reading;
    QJsonObject profileOther;

    bool operator==(const EditorStop&) const = default;
};

// One line of the broadcast data, with its bytes and line end as read while unchanged.
struct EditorTapeLine {
    TapeRecord record;
    QByteArray rawLine; // the line without its end, as read; used while keepBytes
    QByteArray lineEnd = "\r\n";
    bool keepBytes = false;
    bool incomplete = false; // the line did not hold text and two flags

    bool operator==(const EditorTapeLine& o) const {
        return record.Text == o.record.Text && record.StepFlag == o.record.StepFlag &&
               record.SoundFlag == o.record.SoundFlag && rawLine == o.rawLine && lineEnd == o.lineEnd &&
               keepBytes == o.keepBytes && incomplete == o.incomplete;
    }
};

// What the route properties dialog sets, kept in the profile: the route number as the
// operator writes it, the destination per language ("ja" first) and the child-fare rule
// (none: the board's default, half rounded up to 10 yen). The child and IC fare tables
// stay in the file.
struct RouteProperties {
    QString routeNumber;
    std::vector<std::pair<QString, QString>> destinations; // language, text
    std::optional<ChildFare::Rule> childFare;
    bool operator==(const RouteProperties&) const = default;
    static const QStringList& Languages(); // ja, en, zh-Hans, zh-Hant, ko
};

// A route as the editor opens and saves it: the fare data file N.hy3, the broadcast
// data Ntp.csv and the profile N.route.json beside it.
struct RouteDocument {
    // Table columns: 0 name, 1 reading, 2 to 5 the name in other languages, 6 ticket
    // number, 7.. data columns 1 to 150.
    static constexpr int NameColumn = 0;
    static constexpr int ReadingColumn = 1;
    static constexpr int FirstLanguageColumn = 2;
    static constexpr int LanguageColumns = 4;
    static constexpr int TicketColumn = FirstLanguageColumn + LanguageColumns;
    static constexpr int FirstDataColumn = TicketColumn + 1;
    static constexpr int ColumnCount = FirstDataColumn + StopRecord::ColumnCount;
    static constexpr int FareColumns = 50; // the board's cells: the fares of a route without a count

    // The columns that hold fares: the profile's ticket count past fifty, else the board's fifty.
    int FareColumnCount() const {
        const int t = profileRest.tickets();
        return t > FareColumns ? t : FareColumns;
    }

    std::vector<EditorStop> stops;
    std::vector<EditorTapeLine> tape;
    bool hadTapeFile = false;
    // The profile but for the stops' own entries: its version, its other keys, and any
    // entries past the last stop.
    RouteProfile profileRest;
    bool profileLocked = false; // the file was there but unreadable: it is left as it is

    static bool IsTextColumn(int column) { return column >= NameColumn && column < TicketColumn; }
    static bool IsLanguageColumn(int column) {
        return column >= FirstLanguageColumn && column < FirstLanguageColumn + LanguageColumns;
    }
    // The profile's language of a language column ("en", "zh-Hans", "zh-Hant", "ko"), and
    // its caption; empty for any other column.
    static QString LanguageOf(int column);
    static QString LanguageCaption(int column);
    // A stop's name in a language of the profile (kept among its profile keys).
    static QString NameIn(const EditorStop& stop, const QString& language);
    static void SetNameIn(EditorStop& stop, const QString& language, const QString& text);

    bool operator==(const RouteDocument&) const = default;

    // The fare data file. Empty optional with `why` filled when a name cannot be written.
    std::optional<QByteArray> FareBytes(QString* why = nullptr) const;
    // The broadcast data. Unchanged lines keep their bytes; new or changed lines end in CR LF.
    std::optional<QByteArray> TapeBytes(QString* why = nullptr) const;

    // The profile: the stops' entries in order, then the rest as read.
    RouteProfile Profile() const;
    void SetProfile(RouteProfile profile);
    RouteProperties Properties() const;
    void SetProperties(const RouteProperties& properties);
    // The profile file's bytes, or empty optional when it is to be left alone: nothing to
    // hold and no file there (`fileThere` false), or a file that could not be read.
    std::optional<QByteArray> ProfileBytes(bool fileThere) const;

    // Reads a fare data file; refuses (empty optional, `why` filled) a damaged file or one
    // with more stops than the board holds.
    static std::optional<std::vector<EditorStop>> ReadFare(QByteArrayView bytes, QString* why);
    // Reads the broadcast data line by line; never fails.
    static std::vector<EditorTapeLine> ReadTape(QByteArrayView bytes);

    // The bytes a name is written as, or empty optional when code page 932 cannot hold it.
    static std::optional<QByteArray> NameBytes(const EditorStop& stop, qsizetype* failedAt = nullptr);
};

// The base name a route file must have for the board to find it: the route number as
// a plain decimal; empty when `baseName` is not one.
QString RouteNumberOfBaseName(const QString& baseName);

// The caption of a broadcast line's step flag (false) or sound flag (true).
QString TapeFlagCaption(bool soundFlag);
