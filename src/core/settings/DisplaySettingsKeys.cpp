#include "core/settings/DisplaySettings.h"

// The display's options. To add one: a line here (its section must be in Sections()), then
// read it where it is used with whole()/on()/colour()/value() and follow changed(). The
// window shows it and the command line takes it with no more code.
const std::vector<DisplaySettings::Key>& DisplaySettings::Keys() {
    using K = Kind;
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
    };
    return keys;
}

const std::vector<DisplaySettings::Section>& DisplaySettings::Sections() {
    static const std::vector<Section> sections{
        {QStringLiteral("board"), QStringLiteral("運賃表示器")},
    };
    return sections;
}
