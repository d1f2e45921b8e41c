/*
 * Supplies the two static tables that the rest of DisplaySettings is driven by: the options with
 * their kinds, limits, defaults and texts, and the sections they belong to. Each is built at the
 * first call and is constant afterwards, so pointers and indexes into it hold for the whole run.
 * Parsing, checking, messages and writing all loop over or look up these entries, so an edit here
 * changes what a file may contain and what is written to it.
 */
#include "core/settings/DisplaySettings.h"

// The display's options. To add one: a line here (its section must be in Sections()), then
// read it where it is used with whole()/on()/colour()/value() and follow changed(). The
// window shows it and the command line takes it with no more code.
const std::vector<DisplaySettings::Key>& DisplaySettings::Keys() {
    using K = Kind;
    // Entries are filled by position, in the order of the members of Key: id, kind, default, low,
    // high, choices, their labels, label, note, option, help. Low and high count only for Whole,
    // and a Choice needs its two lists in the same order. Defaults are stored without passing
    // through Normal, so each must already be in its normal spelling, such as "true" and not "on".
    // A note must stay on one line, because write puts a single "; " before it. Entries of a
    // section are added to a file in this order.
    static const std::vector<Key> keys{
        {QStringLiteral("board/scale"), K::Whole, QStringLiteral("1"), 1, 4, {}, {},
         QStringLiteral("表示の倍率"),
         QStringLiteral("運賃表示器の大きさ：652 × 342 ピクセルの何倍か（1～4）"), QStringLiteral("scale"),
         QT_TRANSLATE_NOOP("DisplaySettings", "Show the board this many times its size (1 to 4).")},
        {QStringLiteral("board/fit"), K::Switch, QStringLiteral("false"), 0, 0, {}, {},
         QStringLiteral("画面に合わせる"),
         QStringLiteral("true：倍率の代わりに、ウィンドウに収まるいちばん大きな倍率で表示する（ウィンドウは画面に"
                        "収まる大きさで始まり、大きさを変えられる。全画面表示では画面）"),
         QStringLiteral("fit"),
         QT_TRANSLATE_NOOP("DisplaySettings", "Show the board at the largest whole multiple of its size that fits "
                                              "its window (first as large as the screen takes; resizable).")},
        {QStringLiteral("board/fullscreen"), K::Switch, QStringLiteral("false"), 0, 0, {}, {},
         QStringLiteral("全画面表示"), QStringLiteral("true：運賃表示器のある画面いっぱいに表示する（F11 で切り替え）"),
         QStringLiteral("fullscreen"),
         QT_TRANSLATE_NOOP("DisplaySettings", "Show the board full screen on the screen it is on (F11 switches).")},
        {QStringLiteral("board/background"), K::Colour, QStringLiteral("#000000"), 0, 0, {}, {},
         QStringLiteral("周りの色"),
         QStringLiteral("運賃表示器の周りを塗る色（#RRGGBB）。クロマキーには #00FF00 など"),
         QStringLiteral("background"),
         QT_TRANSLATE_NOOP("DisplaySettings",
                           "The colour around the board (#RRGGBB), such as #00FF00 for chroma keying.")},
        {QStringLiteral("board/pageSeconds"), K::Whole, QStringLiteral("5"), 1, 60, {}, {},
         QStringLiteral("整理券のページを替える間隔（秒）"),
         QStringLiteral("整理券が50番より多い系統で、50番ずつの表示を次に替えるまでの秒数（1～60）"),
         QStringLiteral("page-seconds"),
         QT_TRANSLATE_NOOP("DisplaySettings",
                           "Turn a route of more than fifty tickets to its next fifty every this many seconds "
                           "(1 to 60).")},
        {QStringLiteral("board/style"), K::Choice, QStringLiteral("classic"), 0, 0,
         {QStringLiteral("classic"), QStringLiteral("modern")},
         {QStringLiteral("クラシック（7セグメント、50 区間）"), QStringLiteral("現代の表示器（液晶、150 区間まで）")},
         QStringLiteral("表示器の形"),
         QStringLiteral("classic：7セグメントの運賃表示器／modern：系統番号と行先、時計、この先の停留所、"
                        "150 区間までの運賃を一度に表示する液晶の表示器"),
         QStringLiteral("style"),
         QT_TRANSLATE_NOOP("DisplaySettings",
                           "The board's style: classic (seven segments, fifty cells) or modern (a screen with the "
                           "route number, destination, clock, the next stops and up to 150 fares at once).")},
        {QStringLiteral("board/languages"), K::Text, QStringLiteral("ja,en"), 0, 0, {}, {},
         QStringLiteral("停留所名の言語"),
         QStringLiteral("現代の表示器で停留所名を順に表示する言語（カンマ区切り）：ja 日本語、ja-Hrkt よみ、en 英語、"
                        "zh-Hans 中国語（簡体）、zh-Hant 中国語（繁体）、ko 韓国語"),
         QString(), nullptr},
        {QStringLiteral("board/nameSeconds"), K::Whole, QStringLiteral("3"), 1, 60, {}, {},
         QStringLiteral("一つの言語の表示（秒）"), QStringLiteral("停留所名を一つの言語で表示しておく秒数（1～60）"),
         QString(), nullptr},
        {QStringLiteral("board/namePass"), K::Switch, QStringLiteral("false"), 0, 0, {}, {},
         QStringLiteral("流れる名前は一巡で次へ"),
         QStringLiteral("true：流れる（スクロールする）名前は、秒数の代わりに一巡したら次の言語へ"), QString(), nullptr},
        {QStringLiteral("modern/child"), K::Choice, QStringLiteral("alternate"), 0, 0,
         {QStringLiteral("off"), QStringLiteral("alternate"), QStringLiteral("both")},
         {QStringLiteral("大人だけ"), QStringLiteral("大人とこどもを交互に"), QStringLiteral("大人とこどもを両方")},
         QStringLiteral("こども運賃"),
         QStringLiteral("off：大人の運賃だけ／alternate：大人とこどもの運賃を交互に／both：両方を上下に"), QString(),
         nullptr},
        {QStringLiteral("modern/childSeconds"), K::Whole, QStringLiteral("5"), 1, 60, {}, {},
         QStringLiteral("大人とこどもの切り替え（秒）"),
         QStringLiteral("交互に表示するとき、大人とこどもの運賃をそれぞれ表示しておく秒数（1～60）"), QString(), nullptr},
        {QStringLiteral("modern/ic"), K::Switch, QStringLiteral("true"), 0, 0, {}, {},
         QStringLiteral("IC運賃の段"),
         QStringLiteral("true：路線に IC 運賃があれば、現金の運賃の下に IC カードの運賃を表示する"), QString(), nullptr},
        {QStringLiteral("modern/clock"), K::Switch, QStringLiteral("true"), 0, 0, {}, {},
         QStringLiteral("時計"), QStringLiteral("true：現代の表示器の右上に時刻を表示する"), QString(), nullptr},
    };
    // Changing an id orphans the old line in existing files: it is kept and reported as unknown,
    // and the new name is added with its default. A changed default reaches only files where the
    // option is missing or has a bad value, since write stores every option, defaults included.
    return keys;
}

// Each name must equal the part of the ids before the slash, so "modern" covers "modern/ic". write
// creates a missing header only for sections listed here; options of an unlisted one would not get
// into a new file. read also uses the list to decide whether an unknown option deserves a message.
// The order is the one in which missing sections are appended.
const std::vector<DisplaySettings::Section>& DisplaySettings::Sections() {
    static const std::vector<Section> sections{
        {QStringLiteral("board"), QStringLiteral("運賃表示器")},
        {QStringLiteral("modern"), QStringLiteral("現代の表示器")},
    };
    return sections;
}
