#pragma once

// Ticket plug-in files (*.4SP): a small declarative text that says how the
// numbered ticket (整理券) of a stop looks. Nothing in a file is run, and a file
// names no other file; samples/4SP-format.md describes the format for authors.
//
//   FARAVEL-4SP 1                  first line, exactly
//   ; comment line                 ';' or '#' as the first character, anywhere
//   [ticket]      size = W H       pane size in pixels; paper = #RRGGBB (optional)
//   [barcode]     bars, numbering = serial | route+trip, routes, stops = FROM TO
//   [comment]     free text, shown in the options window
//   [companies]   one company name a line
//   [draw]        text | rule | box | barcode items, painted in order
//
// The text is UTF-8 (with or without BOM) or, failing that, code page 932.
// Anything unknown, out of range or inconsistent rejects the whole file.

#include <QByteArrayView>
#include <QColor>
#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace companion {

// What a plug-in can print: fourteen signed 32-bit integers, 56 bytes, in this order.
struct PlgInfo {
    int32_t Reserved = 0;
    int32_t PrevWidth = 0; // pane size, pixels
    int32_t PrevHeight = 0;
    int32_t CanDate = 0; // 1: prints the date
    int32_t CanTime = 0;
    int32_t CanRouteNo = 0;
    int32_t CanStopName = 0;
    int32_t CanBarcode = 0; // 1: the five barcode fields below apply
    int32_t BarcodeCount = 0;
    int32_t RouteMax = 0;
    int32_t BarcodeRouteMode = 0; // 1 sequential, otherwise route number plus round-trip flag
    int32_t StopRangeFrom = 0;
    int32_t StopRangeTo = 0;
    int32_t CorpSwitch = 0; // number of company names offered
};
static_assert(sizeof(PlgInfo) == 56);
static_assert(offsetof(PlgInfo, PrevWidth) == 4 && offsetof(PlgInfo, CanBarcode) == 28 &&
              offsetof(PlgInfo, CorpSwitch) == 52);

namespace TicketPlugin {

// Limits that keep a damaged or hostile file small to read and cheap to draw.
constexpr qsizetype MaxFileBytes = 64 * 1024;
constexpr int MaxLineChars = 512;
constexpr int MinPane = 16, MaxPane = 480;
constexpr int MaxItems = 64;
constexpr int MaxCompanies = 16, MaxCompanyChars = 24;
constexpr int MaxCommentLines = 40, MaxCommentChars = 1000;
constexpr int MaxTemplateChars = 128;
constexpr int MinBars = 8, MaxBars = 64;
constexpr int MaxRouteMax = 99999, MaxStop = 9999;

enum class Face { Gothic, Mincho, PGothic };

struct Item {
    enum class Kind { Text, Rule, Box, Barcode };
    Kind kind = Kind::Text;
    QRect rect; // text, box, barcode
    QLine line; // rule
    QColor color = Qt::black;
    // text
    QString text; // template with {stop} {date[:form]} {time[:form]} {route} {ticket} {stopno} {company}
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    Face face = Face::Gothic;
    int size = 12; // pixels
    bool bold = false;
    // rule and box
    int width = 1;
    QColor fill;   // box; invalid = none
    int round = 0; // box corner radius
};

struct Barcode {
    int bars = 0;
    bool serial = false; // numbering = serial
    int routeMax = 0;
    int stopFrom = 0, stopTo = 0;
};

struct Plugin {
    QSize size;
    QColor paper; // invalid = the pane's own white
    std::optional<Barcode> barcode;
    QString comment; // lines joined by '\n'
    QStringList companies;
    std::vector<Item> items;

    PlgInfo Info() const;
};

// What one ticket carries.
struct Ticket {
    QString stopName, date, time;
    int32_t routeNo = 0;
    int16_t ticketNo = 0, stopNo = 0, corpIndex = -1;
};

struct ParseError {
    int line = 0; // 1-based; 0 for the file as a whole
    QString message;
};

std::optional<Plugin> Parse(QByteArrayView bytes, ParseError* error = nullptr);
// Reads a regular file of at most MaxFileBytes and parses it.
std::optional<Plugin> Load(const QString& path, ParseError* error = nullptr);

// A template with its fields filled in. The company is the chosen one, or the
// first when the index chooses none.
QString Expand(const QString& text, const Plugin& plugin, const Ticket& ticket);

// The number the barcode carries: route code × (stop range + 1) + stop code, where
// a stop outside the range and a route outside 1..routes count as 0; route+trip
// numbering doubles the route code (outward trip, flag 0).
uint64_t BarcodeValue(const Barcode& barcode, int32_t routeNo, int16_t stopNo);
// The bars left to right, true for a thick one: two guard bars (thick, thin), the
// value's low bits, most significant first, and two guard bars (thin, thick).
std::vector<bool> BarcodeBars(const Barcode& barcode, uint64_t value);

// Paints the ticket in logical pixels from (0, 0), clipped to the plug-in's size.
void Draw(const Plugin& plugin, QPainter& painter, const Ticket& ticket);

} // namespace TicketPlugin
} // namespace companion
