<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos;.
</source>
        <translation>%1: %2
&apos;%1 --help&apos; で使い方を表示します。
</translation>
    </message>
    <message>
        <source>Faravel: a simulator of the fare display board of a Japanese route bus.
Without options the board and the control panel open as they were left.</source>
        <translation>Faravel: 路線バスの運賃表示器のシミュレーター。
オプションなしでは、運賃表示器と集中操作盤が前回終了したときのまま開きます。</translation>
    </message>
    <message>
        <source>Show this help and end.</source>
        <translation>この説明を表示して終了します。</translation>
    </message>
    <message>
        <source>Show the version number and end.</source>
        <translation>バージョン番号を表示して終了します。</translation>
    </message>
    <message>
        <source>Set this route at start-up, as if &quot;リセット&quot; were pressed with the route dialled (0 to 99999, up to five digits).</source>
        <translation>起動時にこの系統を設定します。系統をダイヤルに合わせて「リセット」を押したのと同じです（0～99999、5 桁まで）。</translation>
    </message>
    <message>
        <source>The section --route starts at (1 to 300; 1 when left out).</source>
        <translation>--route で始める区間（1～300。省略すると 1）。</translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation>使い方: </translation>
    </message>
    <message>
        <source>
Options:
</source>
        <translation>
オプション:
</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;.</source>
        <translation>余分な引数 &apos;%1&apos; があります。</translation>
    </message>
    <message>
        <source>--section needs --route.</source>
        <translation>--section には --route が必要です。</translation>
    </message>
    <message>
        <source>Read the fare and broadcast data of this run&apos;s route sets from this folder; the options keep their own folders.</source>
        <translation>この実行で設定する系統の運賃データと放送用データを、このフォルダーから読み込みます。オプションのフォルダーの設定は変わりません。</translation>
    </message>
    <message>
        <source>--routes: &apos;%1&apos; is not a folder that can be read.</source>
        <translation>--routes: &apos;%1&apos; は読み込めるフォルダーではありません。</translation>
    </message>
    <message>
        <source>--route: &apos;%1&apos; is not a route number; give one to five digits (0 to 99999).</source>
        <translation>--route: &apos;%1&apos; は系統番号ではありません。1～5 桁の数字（0～99999）で指定してください。</translation>
    </message>
    <message>
        <source>--section: &apos;%1&apos; is not a section; give a number from 1 to 300.</source>
        <translation>--section: &apos;%1&apos; は区間ではありません。1～300 の数で指定してください。</translation>
    </message>
    <message>
        <source>
Keys:
</source>
        <translation>
キー:
</translation>
    </message>
    <message>
        <source>A key acts on the board and on the control panel, whichever has the focus;
a focused dial or scroll bar keeps the keys it moves by.
</source>
        <translation>キーは運賃表示器と集中操作盤の、フォーカスのある方で働きます。
フォーカスのあるダイヤルとスクロールバーは、それを動かすキーをそのまま使います。
</translation>
    </message>
    <message>
        <source>--remote set-route needs a route and may take a section.</source>
        <translation>--remote set-route には系統番号が要ります（区間も付けられます）。</translation>
    </message>
    <message>
        <source>--remote set-route: &apos;%1&apos; is not a route number; give one to five digits (0 to 99999).</source>
        <translation>--remote set-route: &apos;%1&apos; は系統番号ではありません。1～5 桁の数字（0～99999）で指定してください。</translation>
    </message>
    <message>
        <source>--remote set-route: &apos;%1&apos; is not a section; give a number from 1 to 300.</source>
        <translation>--remote set-route: &apos;%1&apos; は区間ではありません。1～300 の数で指定してください。</translation>
    </message>
    <message>
        <source>--remote: unknown action &apos;%1&apos;.</source>
        <translation>--remote: &apos;%1&apos; という操作はありません。</translation>
    </message>
    <message>
        <source>--remote %1 takes no arguments.</source>
        <translation>--remote %1 には引数を付けられません。</translation>
    </message>
    <message>
        <source>Have the board that is running do this, as its button would, and end: %1; or set-route ROUTE [SECTION]. Exit status 1 when no board runs.</source>
        <translation>動いている運賃表示器に、そのボタンを押したのと同じ操作をさせて終わります：%1、または set-route 系統 [区間]。運賃表示器が動いていないときの終了状態は 1 です。</translation>
    </message>
    <message>
        <source>--remote takes no --route or --section; use --remote set-route ROUTE [SECTION].</source>
        <translation>--remote には --route も --section も付けられません。--remote set-route 系統 [区間] を使ってください。</translation>
    </message>
    <message>
        <source>After --route, ride to the terminus by yourself: the tape&apos;s &quot;送り&quot; for each announcement (a step at each stop&apos;s departure), or &quot;データ送り&quot; where the route has no broadcast data.</source>
        <translation>--route のあと、終点まで自動で運行します：放送ごとに音合の「送り」（停留所の発車時刻に表示も送ります）、放送データのない系統では「データ送り」。</translation>
    </message>
    <message>
        <source>--play: seconds between departures where the route&apos;s profile has no times (default 10).</source>
        <translation>--play: 系統のプロファイルに時刻がないときの、発車の間の秒数（既定は 10）。</translation>
    </message>
    <message>
        <source>--play: the ride&apos;s times run this many times faster (default 1).</source>
        <translation>--play: 運行の時刻をこの倍率で速めます（既定は 1）。</translation>
    </message>
    <message>
        <source>--play: end the program at the terminus instead of waiting there.</source>
        <translation>--play: 終点で待たずにプログラムを終わります。</translation>
    </message>
    <message>
        <source>--%1 needs --play.</source>
        <translation>--%1 には --play が要ります。</translation>
    </message>
    <message>
        <source>--play needs --route.</source>
        <translation>--play には --route が要ります。</translation>
    </message>
    <message>
        <source>--interval: &apos;%1&apos; is not a number of seconds from 0.1 to 3600.</source>
        <translation>--interval: &apos;%1&apos; は 0.1～3600 の秒数ではありません。</translation>
    </message>
    <message>
        <source>--speed: &apos;%1&apos; is not a factor from 0.01 to 1000.</source>
        <translation>--speed: &apos;%1&apos; は 0.01～1000 の倍率ではありません。</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos; is not %3.</source>
        <translation>--%1: 「%2」は %3 ではありません。</translation>
    </message>
    <message>
        <source>After --route, play the ride (as --play --quit-at-end) into this video file instead of showing it: the board&apos;s frames and its sounds and speech, faster than real time and without a display. The extension chooses the format: .mp4 (H.264 and AAC) or .webm (VP9 and Opus).</source>
        <translation>--route の系統の運行を（--play --quit-at-end と同じく）画面に出さず、この動画ファイルに書き出します。表示器の画面と音・音声を、実時間より速く、ディスプレイなしで記録します。形式は拡張子で決まります：.mp4（H.264 と AAC）または .webm（VP9 と Opus）。</translation>
    </message>
    <message>
        <source>--record: frames a second, 30 or 60 (default 30).</source>
        <translation>--record の 1 秒あたりのフレーム数。30 か 60（既定は 30）。</translation>
    </message>
    <message>
        <source>--record needs --route.</source>
        <translation>--record には --route が必要です。</translation>
    </message>
    <message>
        <source>--record: &apos;%1&apos; ends in neither .mp4 (H.264 and AAC) nor .webm (VP9 and Opus).</source>
        <translation>--record: &apos;%1&apos; の拡張子は .mp4（H.264 と AAC）でも .webm（VP9 と Opus）でもありません。</translation>
    </message>
    <message>
        <source>--fps: &apos;%1&apos; is neither 30 nor 60.</source>
        <translation>--fps: &apos;%1&apos; は 30 でも 60 でもありません。</translation>
    </message>
    <message>
        <source>--fps needs --record.</source>
        <translation>--fps には --record が必要です。</translation>
    </message>
</context>
<context>
    <name>DisplaySettings</name>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>%1～%2 の整数</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true か false</translation>
    </message>
    <message>
        <source>a colour written #RRGGBB</source>
        <translation>#RRGGBB と書いた色</translation>
    </message>
    <message>
        <source>one of %1</source>
        <translation>%1 のどれか</translation>
    </message>
    <message>
        <source>one line of text</source>
        <translation>1 行の文字列</translation>
    </message>
    <message>
        <source>not UTF-8 text: every option keeps its default.</source>
        <translation>UTF-8 のテキストではありません。すべての項目を既定の値にします。</translation>
    </message>
    <message>
        <source>line %1: &apos;%2&apos; is no &apos;name=value&apos; line; it is kept as it is.</source>
        <translation>%1 行目: 「%2」は「名前=値」の行ではありません。そのまま残します。</translation>
    </message>
    <message>
        <source>line %1: [%2] has no option &apos;%3&apos;; it is kept as it is.</source>
        <translation>%1 行目: [%2] に「%3」という項目はありません。そのまま残します。</translation>
    </message>
    <message>
        <source>line %1: %2 takes %3, not &apos;%4&apos;; %5 is used.</source>
        <translation>%1 行目: %2 は%3です（「%4」ではありません）。%5 を使います。</translation>
    </message>
    <message>
        <source>line %1: %2 is set again; the last line counts.</source>
        <translation>%1 行目: %2 が 2 度目です。最後の行を使います。</translation>
    </message>
    <message>
        <source>larger than 1 MiB, so no settings file: every option keeps its default.</source>
        <translation>1 MiB を超えるので設定ファイルではありません。すべての項目を既定の値にします。</translation>
    </message>
    <message>
        <source>cannot be read (%1): every option keeps its default.</source>
        <translation>読めません（%1）。すべての項目を既定の値にします。</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>ファイルではありません</translation>
    </message>
    <message>
        <source>it is kept as %1 when the settings are saved.</source>
        <translation>設定を保存するときに %1 として残します。</translation>
    </message>
    <message>
        <source>Show the board this many times its size (1 to 4).</source>
        <translation>運賃表示器をこの倍率で表示します（1～4）。</translation>
    </message>
    <message>
        <source>Show the board at the largest whole multiple of its size that fits its window (first as large as the screen takes; resizable).</source>
        <translation>運賃表示器を、ウィンドウに収まるいちばん大きな整数倍で表示します（ウィンドウは画面に収まる大きさで始まり、大きさを変えられます）。</translation>
    </message>
    <message>
        <source>Turn a route of more than fifty tickets to its next fifty every this many seconds (1 to 60).</source>
        <translation>整理券が 50 番より多い系統で、この秒数ごとに次の 50 番を表示します（1～60）。</translation>
    </message>
    <message>
        <source>Show the board full screen on the screen it is on (F11 switches).</source>
        <translation>運賃表示器を、それがある画面いっぱいに表示します（F11 で切り替え）。</translation>
    </message>
    <message>
        <source>The colour around the board (#RRGGBB), such as #00FF00 for chroma keying.</source>
        <translation>運賃表示器の周りの色（#RRGGBB）。クロマキーには #00FF00 など。</translation>
    </message>
    <message>
        <source>The board&apos;s style: classic (seven segments, fifty cells) or modern (a screen with the route number, destination, clock, the next stops and up to 150 fares at once).</source>
        <translation>表示器の形：classic（7セグメント、50 区間）または modern（系統番号と行先、時計、この先の停留所、150 区間までの運賃を一度に表示する液晶の表示器）。</translation>
    </message>
</context>
<context>
    <name>FareCsv</name>
    <message>
        <source>text after the closing quote</source>
        <translation>閉じる引用符の後に文字があります</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>引用符で始まる欄が閉じられていません</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>ファイルを読めません</translation>
    </message>
    <message>
        <source>a row has at most %1 columns (name, ticket and %2 data columns)</source>
        <translation>1 行は %1 列までです（停留所名、整理券番号、データ %2 列）</translation>
    </message>
    <message>
        <source>the name holds a NUL character (U+0000), which a fare data file cannot store</source>
        <translation>停留所名に NUL 文字（U+0000）があります。運賃データファイルには保存できません</translation>
    </message>
    <message>
        <source>the name is longer than 65535 bytes</source>
        <translation>停留所名が 65535 バイトを超えています</translation>
    </message>
    <message>
        <source>the name holds %1, which code page 932 cannot store</source>
        <translation>停留所名の %1 はコードページ 932 で保存できません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number from -32768 to 32767</source>
        <translation>&quot;%1&quot; は -32768～32767 の整数ではありません</translation>
    </message>
    <message>
        <source>more than %1 stops; the simulator loads at most %1</source>
        <translation>停留所が %1 を超えています。シミュレーターが読み込めるのは %1 までです</translation>
    </message>
    <message>
        <source>the file is not valid UTF-8</source>
        <translation>ファイルが正しい UTF-8 ではありません</translation>
    </message>
    <message>
        <source>a row of more than %1 characters: no stop&apos;s row is that long</source>
        <translation>%1 文字を超える行があります。停留所の行がそれほど長くなることはありません</translation>
    </message>
    <message>
        <source>record %1: the name is not valid code page 932</source>
        <translation>レコード %1: 停留所名が正しいコードページ 932 ではありません</translation>
    </message>
    <message>
        <source>the file is 1 byte long: the record count needs 2</source>
        <translation>ファイルが 1 バイトしかありません。レコード数には 2 バイト必要です</translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation>レコード数 %1</translation>
    </message>
    <message>
        <source>problem: the record count is 0; the simulator refuses the route as unregistered</source>
        <translation>問題: レコード数が 0 です。シミュレーターは未登録の系統として読み込みません</translation>
    </message>
    <message>
        <source>problem: the record count %1 is negative</source>
        <translation>問題: レコード数 %1 が負の数です</translation>
    </message>
    <message>
        <source>note: with a single record no section can be set (section must be below the count)</source>
        <translation>注意: レコードが 1 つだけでは区間を設定できません（区間はレコード数より小さくなければなりません）</translation>
    </message>
    <message>
        <source>problem: the record count %1 is above %2; the simulator refuses the file</source>
        <translation>問題: レコード数 %1 が %2 を超えています。シミュレーターはこのファイルを読み込みません</translation>
    </message>
    <message>
        <source>problem: record %1: the name is not valid code page 932</source>
        <translation>問題: レコード %1: 停留所名が正しいコードページ 932 ではありません</translation>
    </message>
    <message>
        <source>note: record %1: &quot;%2&quot; is stored as 0x%3; Windows writes 0x%4 (to-csv and from-csv will change it)</source>
        <translation>注意: レコード %1: &quot;%2&quot; が 0x%3 で保存されています。Windows は 0x%4 で書きます（to-csv と from-csv で変わります）</translation>
    </message>
    <message>
        <source>problem: record %1: the file ends before the record is complete (%2 of %3 records are whole)</source>
        <translation>問題: レコード %1: レコードの途中でファイルが終わっています（%3 レコードのうち %2 が完全です）</translation>
    </message>
    <message>
        <source>note: %1 bytes after the last record are not read</source>
        <translation>注意: 最後のレコードの後の %1 バイトは読み込まれません</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>%1 行 %2 列: %3</translation>
    </message>
</context>
<context>
    <name>GtfsText</name>
    <message>
        <source>cannot be read as a feed: %1</source>
        <translation>フィードとして読めません: %1</translation>
    </message>
    <message>
        <source>cannot be opened: %1</source>
        <translation>開けません: %1</translation>
    </message>
    <message>
        <source>the feed has no such file; it is required</source>
        <translation>フィードにこのファイルがありません。必須のファイルです</translation>
    </message>
    <message>
        <source>the column %1 is missing</source>
        <translation>列 %1 がありません</translation>
    </message>
    <message>
        <source>the record is longer than %1 bytes; the file is refused as damaged</source>
        <translation>レコードが %1 バイトを超えています。壊れたファイルとして読み込みません</translation>
    </message>
    <message>
        <source>the zip entry inflates to %1 bytes, more than the %2 a feed&apos;s file may hold</source>
        <translation>zip の項目を展開すると %1 バイトになり、フィードのファイルの上限 %2 を超えます</translation>
    </message>
    <message>
        <source>the zip entry inflates to more than the %1 bytes a feed&apos;s file may hold</source>
        <translation>zip の項目を展開すると、フィードのファイルの上限 %1 バイトを超えます</translation>
    </message>
    <message>
        <source>the zip holds %1 feeds, in %2; unpack it and give the folder of the one to use</source>
        <translation>zip に %1 個のフィードがあります（%2）。展開して、使うフィードのフォルダーを指定してください</translation>
    </message>
    <message>
        <source>the reading was cancelled</source>
        <translation>読み込みが取り消されました</translation>
    </message>
    <message>
        <source>%1 more messages like these</source>
        <translation>ほかに同様のメッセージが %1 件あります</translation>
    </message>
    <message>
        <source>the record has %1 fields where the header has %2; the empty ones past the header are ignored</source>
        <translation>レコードの欄が %1 個あり、見出しの %2 個より多くなっています。見出しより後の空の欄は無視します</translation>
    </message>
    <message>
        <source>the record has %1 fields where the header has %2 (a line break or a comma outside quotes?); it is not used</source>
        <translation>レコードの欄が %1 個で、見出しは %2 個です（引用符の外に改行かコンマがありませんか）。このレコードは使いません</translation>
    </message>
    <message>
        <source>%1 line %2 does not have the header&apos;s fields</source>
        <translation>%1 の %2 行目の欄が見出しと合いません</translation>
    </message>
    <message>
        <source>the text is not UTF-8</source>
        <translation>文字が UTF-8 ではありません</translation>
    </message>
    <message>
        <source>%1 is not UTF-8: it looks like Shift_JIS (code page 932), as a spreadsheet saves it; convert it with iconv -f CP932 -t UTF-8 %1 &gt; %1.utf8 and put that in its place</source>
        <translation>%1 は UTF-8 ではありません。表計算ソフトが保存するような Shift_JIS（コードページ 932）のようです。iconv -f CP932 -t UTF-8 %1 &gt; %1.utf8 で変換し、元のファイルと置き換えてください</translation>
    </message>
    <message>
        <source>; this column only shows on screen, so its texts that are not UTF-8 are left out</source>
        <translation>。この列は画面に表示するだけなので、UTF-8 でない文字は省きます</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number from %2 to %3</source>
        <translation>&quot;%1&quot; は %2～%3 の整数ではありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a price in whole yen from 0 to 32767</source>
        <translation>&quot;%1&quot; は 0～32767 円の整数の運賃ではありません</translation>
    </message>
    <message>
        <source>the value is empty; it is required</source>
        <translation>値が空です。必須の値です</translation>
    </message>
    <message>
        <source>the %1 %2 appears again; the first one is used</source>
        <translation>%1 %2 が重複しています。最初のものを使います</translation>
    </message>
    <message>
        <source>too many stops and zones</source>
        <translation>停留所とゾーンが多すぎます</translation>
    </message>
    <message>
        <source>%1; the file is not used, so %2 (its header reads: %3)</source>
        <translation>%1。このファイルは使わないので、%2（見出し: %3）</translation>
    </message>
    <message>
        <source>no fare comes from the feed and every fare cell shows 0</source>
        <translation>フィードから運賃は取らず、運賃表示はすべて 0 になります</translation>
    </message>
    <message>
        <source>the child and IC-card fares of fare_products.txt are not used</source>
        <translation>fare_products.txt の小児運賃と IC カード運賃は使いません</translation>
    </message>
    <message>
        <source>the fare product %1 is in %2; only fares in yen (JPY) are used</source>
        <translation>運賃商品 %1 は %2 建てです。円（JPY）の運賃だけを使います</translation>
    </message>
    <message>
        <source>%1 has no %2; the fare products for it are not used</source>
        <translation>%1 に %2 がありません。これに対する運賃商品は使いません</translation>
    </message>
    <message>
        <source>the fares of certain hours (from_timeframe_group_id, to_timeframe_group_id) are not used</source>
        <translation>時間帯による運賃（from_timeframe_group_id、to_timeframe_group_id）は使いません</translation>
    </message>
    <message>
        <source>the fares of certain hours are matched by the time of day where a trip&apos;s days are not known</source>
        <translation>便の運行日がわからないところでは、時間帯による運賃を時刻だけで選びます</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time of the day from 00:00:00 to 24:00:00; the timeframe is not used</source>
        <translation>「%1」は 00:00:00 から 24:00:00 までの時刻ではありません。この時間帯は使いません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date (YYYYMMDD); the row is not used</source>
        <translation>「%1」は日付（YYYYMMDD）ではありません。この行は使いません</translation>
    </message>
    <message>
        <source>timeframes.txt has no timeframe group %1; the fare leg rules naming it are not used</source>
        <translation>timeframes.txt に時間帯グループ %1 がありません。これを指定した fare_leg_rules.txt の規則は使いません</translation>
    </message>
    <message>
        <source>the trip %1 has no time at its first stop, so its fares of certain hours (timeframes.txt) are not used</source>
        <translation>便 %1 の始発停留所に時刻がないため、時間帯による運賃（timeframes.txt）は使いません</translation>
    </message>
    <message>
        <source>the days the trip %1 runs are not in calendar.txt or calendar_dates.txt; its fares of certain hours are matched by the time of day alone</source>
        <translation>便 %1 の運行日が calendar.txt にも calendar_dates.txt にもありません。時間帯による運賃は時刻だけで選びます</translation>
    </message>
    <message>
        <source>the trip %1 leaves at %2, which lies in other timeframes on some of its days; the fares are those of %3 of its first %4 days (as on %5)</source>
        <translation>便 %1 の発車時刻 %2 は、運行日によって別の時間帯に入ります。運賃は最初の %4 日のうち %3 日のもの（%5 と同じ）です</translation>
    </message>
    <message>
        <source>the trip %1 leaves at %2 and reaches %3 at %4 in other timeframes; a board shows one fare a stop, so the fares are those of its departure to the last stop</source>
        <translation>便 %1 は %2 に発車し、%4 に %3 に着くときには別の時間帯です。運賃表示器は停留所ごとに一つの運賃を表示するため、終点まで発車時の運賃です</translation>
    </message>
    <message>
        <source>the stops are announced by their names</source>
        <translation>停留所は名前で放送します</translation>
    </message>
    <message>
        <source>not used, as fare_attributes.txt is not; every fare cell shows 0</source>
        <translation>fare_attributes.txt を使わないので、使いません。運賃表示はすべて 0 になります</translation>
    </message>
    <message>
        <source>neither table_name nor trans_id is a column</source>
        <translation>table_name の列も trans_id の列もありません</translation>
    </message>
    <message>
        <source>%1 rules given by contains_id are not used; fares come from origin_id and destination_id</source>
        <translation>contains_id による規則 %1 件は使いません。運賃は origin_id と destination_id から求めます</translation>
    </message>
    <message>
        <source>routes.txt has no route %1; the trip is left out</source>
        <translation>routes.txt に系統 %1 がありません。この便は除きます</translation>
    </message>
    <message>
        <source>trips.txt has no trip %1; the row is left out</source>
        <translation>trips.txt に便 %1 がありません。この行は除きます</translation>
    </message>
    <message>
        <source>stops.txt has no stop %1</source>
        <translation>stops.txt に停留所 %1 がありません</translation>
    </message>
    <message>
        <source>; the trip %1 cannot be converted</source>
        <translation>。便 %1 は変換できません</translation>
    </message>
    <message>
        <source>fare_attributes.txt has no fare %1; the rule is left out</source>
        <translation>fare_attributes.txt に運賃 %1 がありません。この規則は除きます</translation>
    </message>
    <message>
        <source>routes.txt has no route %1; the rule is left out</source>
        <translation>routes.txt に系統 %1 がありません。この規則は除きます</translation>
    </message>
    <message>
        <source>the trip %1 has stop_sequence %2 twice (lines %3 and %4)</source>
        <translation>便 %1 に stop_sequence %2 が 2 回あります（%3 行目と %4 行目）</translation>
    </message>
    <message>
        <source>the feed has no trip: trips.txt holds no record</source>
        <translation>フィードに便がありません。trips.txt にレコードがありません</translation>
    </message>
    <message>
        <source>the feed has no trip: all %1 trips of trips.txt are left out, the first as %2</source>
        <translation>フィードに便がありません。trips.txt の %1 便はすべて除かれました。最初の便の理由: %2</translation>
    </message>
    <message>
        <source>the feed has no trip %1 (faretool gtfs FEED --list shows them)</source>
        <translation>フィードに便 %1 がありません（faretool gtfs FEED --list で一覧できます）</translation>
    </message>
    <message>
        <source>the trip %1 is left out: %2</source>
        <translation>便 %1 は除きます: %2</translation>
    </message>
    <message>
        <source>the trip %1 cannot be converted: %2</source>
        <translation>便 %1 は変換できません: %2</translation>
    </message>
    <message>
        <source>the trip %1 has %2 stops; a fare data file holds at most %3</source>
        <translation>便 %1 の停留所は %2 あります。運賃データファイルに入るのは %3 までです</translation>
    </message>
    <message>
        <source>the trip %1 has %2 stop(s); a route needs at least two</source>
        <translation>便 %1 の停留所は %2 です。系統には 2 つ以上必要です</translation>
    </message>
    <message>
        <source>no stop of the trip %1 but the last lets passengers board (pickup_type 1)</source>
        <translation>便 %1 には、最後以外に乗車できる停留所がありません（pickup_type 1）</translation>
    </message>
    <message>
        <source>the trip %1 needs %2 tickets; a route has at most %3 ticket numbers</source>
        <translation>便 %1 には整理券が %2 必要です。系統の整理券番号は %3 までです</translation>
    </message>
    <message>
        <source>; without --per-stop it needs %1 and converts</source>
        <translation>。--per-stop を付けなければ %1 で変換できます</translation>
    </message>
    <message>
        <source>the fare %1 is in %2; the board shows yen only (JPY)</source>
        <translation>運賃 %1 の通貨は %2 です。運賃表示器は円（JPY）だけを表示します</translation>
    </message>
    <message>
        <source>--fare-id %1: fare_attributes.txt has no such fare</source>
        <translation>--fare-id %1: fare_attributes.txt にその運賃がありません</translation>
    </message>
    <message>
        <source>several fares apply from %1 to %2: %3; the lowest is used</source>
        <translation>%1 から %2 まで複数の運賃があります: %3。最も安いものを使います</translation>
    </message>
    <message>
        <source> (and so for %1 more pairs of stops)</source>
        <translation>（ほかに %1 組の停留所でも同様です）</translation>
    </message>
    <message>
        <source>; --fare-id ID[,ID...] uses only the fares named</source>
        <translation>。--fare-id ID[,ID...] で使う運賃を指定できます</translation>
    </message>
    <message>
        <source>the route %1 has no rule in fare_rules.txt; every cell shows 0</source>
        <translation>系統 %1 には fare_rules.txt の規則がありません。運賃表示はすべて 0 になります</translation>
    </message>
    <message>
        <source>only stops %1…%2 lie in a zone that has a rule; the fares of the others show 0</source>
        <translation>規則のあるゾーンにあるのは停留所 %1…%2 だけです。ほかの運賃は 0 になります</translation>
    </message>
    <message>
        <source>the stops %1</source>
        <translation>停留所 %1</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> ほか %1</translation>
    </message>
    <message>
        <source> lie in no zone that has a rule; their fares show 0</source>
        <translation> は規則のあるゾーンにありません。その運賃は 0 になります</translation>
    </message>
    <message>
        <source>no fare from %1 to %2 (rows %3 and %4)</source>
        <translation>%1 から %2 までの運賃がありません（%3 行目と %4 行目）</translation>
    </message>
    <message>
        <source> nor for %1 more pairs of stops</source>
        <translation>（ほかに %1 組の停留所も同様です）</translation>
    </message>
    <message>
        <source>; those cells show 0</source>
        <translation>。その運賃表示は 0 になります</translation>
    </message>
    <message>
        <source>the name of the stop %1 holds %2, which code page 932 cannot store</source>
        <translation>停留所 %1 の名前の %2 はコードページ 932 で保存できません</translation>
    </message>
    <message>
        <source>the name of the stop %1 is too long</source>
        <translation>停留所 %1 の名前が長すぎます</translation>
    </message>
    <message>
        <source>the name of the stop %1 holds the control character %2, which a fare data file cannot hold</source>
        <translation>停留所 %1 の名前に制御文字 %2 があり、運賃データファイルに入れられません</translation>
    </message>
    <message>
        <source>the reading 「%1」 of the stop %2 holds %3, which code page 932 cannot store</source>
        <translation>停留所 %2 の読み「%1」の %3 はコードページ 932 で保存できません</translation>
    </message>
    <message>
        <source>the reading of the stop %1 holds the control character %2</source>
        <translation>停留所 %1 の読みに制御文字 %2 があります</translation>
    </message>
    <message>
        <source>announcement %1: %2</source>
        <translation>放送 %1: %2</translation>
    </message>
    <message>
        <source>the trip was refused; nothing is written</source>
        <translation>便を変換できなかったので、何も書き込んでいません</translation>
    </message>
    <message>
        <source>the route number &quot;%1&quot; is not 1 to 5 digits</source>
        <translation>系統番号 &quot;%1&quot; が 1～5 桁の数字ではありません</translation>
    </message>
    <message>
        <source>%1: the folder cannot be made</source>
        <translation>%1: フォルダーを作れません</translation>
    </message>
    <message>
        <source>the file already replaced could not be put back; the next program to open the route makes both files new or both old again</source>
        <translation>すでに置き換えたファイルを元に戻せませんでした。次に系統を開くプログラムが、両方のファイルを新しいものか古いものにそろえます</translation>
    </message>
    <message>
        <source> line %1</source>
        <translation> %1 行</translation>
    </message>
    <message>
        <source> column %1</source>
        <translation> %1 列</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>停留所</translation>
    </message>
    <message>
        <source>route</source>
        <translation>系統</translation>
    </message>
    <message>
        <source>trip</source>
        <translation>便</translation>
    </message>
    <message>
        <source>fare</source>
        <translation>運賃</translation>
    </message>
    <message>
        <source>the trip %1 has more than %2 stops; a fare data file holds at most %2</source>
        <translation>便 %1 の停留所は %2 を超えています。運賃データファイルに入るのは %2 までです</translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>no board is running: there is no session bus (%1).</source>
        <translation>運賃表示器が動いていません：セッションバスがありません（%1）。</translation>
    </message>
    <message>
        <source>no board is running (nothing owns %1 on the session bus).</source>
        <translation>運賃表示器が動いていません（セッションバスに %1 がありません）。</translation>
    </message>
</context>
<context>
    <name>faretool</name>
    <message>
        <source>the disk is full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>フォルダーがありません</translation>
    </message>
    <message>
        <source>the file is read-only, not a plain file, or its folder may not be written</source>
        <translation>ファイルが読み取り専用か、通常のファイルではないか、フォルダーに書き込めません</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>入出力エラーです</translation>
    </message>
    <message>
        <source>%1: the file is too short to hold a record count</source>
        <translation>%1: ファイルが短すぎてレコード数がありません</translation>
    </message>
    <message>
        <source>%1: the record count %2 is negative</source>
        <translation>%1: レコード数 %2 が負の数です</translation>
    </message>
    <message>
        <source>%1: record %2: the file ends before the record is complete</source>
        <translation>%1: レコード %2: レコードの途中でファイルが終わっています</translation>
    </message>
    <message>
        <source>%1: warning: %2 records; the simulator loads at most %3</source>
        <translation>%1: 警告: レコードが %2 あります。シミュレーターが読み込めるのは %3 までです</translation>
    </message>
    <message>
        <source>%1 not written</source>
        <translation>%1 は書き込まれていません</translation>
    </message>
    <message>
        <source>%1 not written: %2; the previous file, if any, is unchanged</source>
        <translation>%1 は書き込まれていません: %2。以前のファイルがあれば、そのままです</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>警告: %1</translation>
    </message>
    <message>
        <source>gtfs: unknown or incomplete option: %1</source>
        <translation>gtfs: 不明なオプションか、値が足りません: %1</translation>
    </message>
    <message>
        <source>gtfs: give FEED --list [--route ROUTE_ID], or FEED --trip TRIP_ID --route-number N -o FOLDER [--per-stop] [--fare-id ID[,ID...]] [--child-fare-id ID[,ID...]]</source>
        <translation>gtfs: FEED --list [--route ROUTE_ID] か FEED --trip TRIP_ID --route-number N -o FOLDER [--per-stop] [--fare-id ID[,ID...]] [--child-fare-id ID[,ID...]] を指定してください</translation>
    </message>
    <message>
        <source>gtfs: the route number &quot;%1&quot; is not 1 to 5 digits</source>
        <translation>gtfs: 系統番号 &quot;%1&quot; が 1～5 桁の数字ではありません</translation>
    </message>
    <message>
        <source>nothing written</source>
        <translation>何も書き込んでいません</translation>
    </message>
    <message>
        <source>the feed has no route %1</source>
        <translation>フィードに系統 %1 がありません</translation>
    </message>
    <message>
        <source>the route %1 has no trip</source>
        <translation>系統 %1 には便がありません</translation>
    </message>
    <message>
        <source>%1: %2 stops, %3 tickets
%4: %5 announcements
</source>
        <translation>%1: 停留所 %2、整理券 %3
%4: 放送 %5
</translation>
    </message>
    <message>
        <source>unknown command or wrong arguments: %1</source>
        <translation>不明なコマンドか、引数が違います: %1</translation>
    </message>
    <message>
        <source>Usage: faretool to-csv FILE.hy3
  or:  faretool from-csv FILE.csv -o FILE.hy3
  or:  faretool check FILE.hy3 [--step-sound-column N]
  or:  faretool gtfs FEED --list [--route ROUTE_ID]
  or:  faretool gtfs FEED --trip TRIP_ID --route-number N -o FOLDER [--per-stop]
                            [--fare-id ID[,ID...]] [--child-fare-id ID[,ID...]]
  or:  faretool --help | --version | COMMAND --help

  to-csv     print the fare data file as CSV (UTF-8)
  from-csv   write the binary fare data file
  check      report the record count and every problem
  gtfs       --list: list the trips of a GTFS feed; --trip: make route N&apos;s fare
             data and broadcast data from one trip of the feed
  --help     show this text
  --version  show the version number
</source>
        <translation>使い方: faretool to-csv FILE.hy3
  または: faretool from-csv FILE.csv -o FILE.hy3
  または: faretool check FILE.hy3 [--step-sound-column N]
  または: faretool gtfs FEED --list [--route ROUTE_ID]
  または: faretool gtfs FEED --trip TRIP_ID --route-number N -o FOLDER [--per-stop]
                            [--fare-id ID[,ID...]] [--child-fare-id ID[,ID...]]
  または: faretool --help | --version | COMMAND --help

  to-csv     運賃データファイルを CSV（UTF-8）で表示する
  from-csv   バイナリの運賃データファイルを書く
  check      レコード数とすべての問題を報告する
  gtfs       --list: GTFS フィードの便を一覧する。--trip: フィードの 1 便から
             系統 N の運賃データと放送用データを作る
  --help     この説明を表示する
  --version  バージョン番号を表示する
</translation>
    </message>
    <message>
        <source>
A fare data file holds one route: for each stop its name, the ticket number
handed out there and 150 data columns; columns 1 to 50 are the fares shown in
the board&apos;s fifty cells while the bus is at that stop (-1 is passed to the cell
as it is). The route number is the file name: route 00123 reads 123.hy3.

CSV form: a header row &quot;name,ticket,1,2,...,150&quot;, then one row per stop in the
order the bus serves them. Quote a name that holds a comma, a quote or a line
break (&quot;&quot; stands for a quote inside it). Columns left off the end of a row are
0; an empty cell is 0. Every number is a whole number from -32768 to 32767.
Names must be storable in code page 932 (Windows-31J); at most 301 stops.

from-csv writes nothing when the CSV has a problem or no stop at all (an empty
file; a route needs at least one stop): it names the line and the column of each
problem and exits with status 1; a write that fails (a full disk,
a read-only file) says why and leaves the previous file as it was. to-csv followed by from-csv gives
back the same bytes for every valid file. Where code page 932 has two codes for
one character (such as 髙 at 0xFBFC and 0xEEE0) both read, from-csv writes
Windows&apos; own choice and check says where a file uses the other one.

check exits with status 1 when it finds a problem (count 0, negative or above
301, a file shorter than its count, a name that is not code page 932); notes
(trailing bytes, the other code of a duplicated character) do not change it.
Where the route&apos;s profile N.route.json gives more tickets than fifty, columns 1
to that count are their fares, and check warns when the step-sound column
(--step-sound-column N, the demo&apos;s 150 unless given) is one of them.

gtfs reads a GTFS feed (GTFS-JP, 標準的なバス情報フォーマット): a folder of .txt
files or a .zip of them. It needs stops.txt, routes.txt, trips.txt and
stop_times.txt; fare_attributes.txt, fare_rules.txt and translations.txt are used
when present; other files and columns are ignored. Files are UTF-8 CSV (a byte
order mark, CR LF and quoted fields are fine, columns in any order). A problem
in the feed is reported with its file, line and column. An optional file that
cannot be used (a damaged header or record) is left out with one warning that
says what the conversion does without it; a record whose field count is not
the header&apos;s is reported and, when cut short, not used. A record longer than
1 MB or a zip entry inflating past 1 GiB refuses the feed.

  --list prints one line per trip, sorted by route then trip:
    trip_id, route_id, route name, headsign, first departure time,
    &quot;first stop → last stop&quot;, &quot;N stops&quot; (separated by tabs)
  --route ROUTE_ID lists the trips of that route only.
  A feed without a trip says why and exits with status 1.

  --trip TRIP_ID --route-number N -o FOLDER writes N.hy3 and Ntp.csv (N as the
  control panel&apos;s 系統 reads it: 00012 writes 12.hy3) into FOLDER:
  - rows: the trip&apos;s stop_times in stop_sequence order (a stop served twice is
    two rows), named from stops.txt; at most 301.
  - fares: from row a to row r, the price of the fare rule of the trip&apos;s route
    with origin_id the zone of a&apos;s stop and destination_id that of r&apos;s stop (a
    stop&apos;s zone is its zone_id, else its stop_id); a rule without route_id
    applies where the route has none; an empty origin_id or destination_id
    matches any zone. Where several fares apply to one pair (fare classes) the
    lowest is used and a warning names them; --fare-id ID[,ID...] uses only the
    fares named; --child-fare-id ID[,ID...] names a child&apos;s fares of their own,
    which go to the profile N.route.json and never to the cells. Prices are plain decimal numbers; a fare whose currency_type
    is not JPY refuses the trip. GTFS Fares v2 (fare_products.txt with
    rider_categories.txt and fare_media.txt, matched by fare_leg_rules.txt and
    stop_areas.txt) gives the profile a child&apos;s fares (a rider category named
    as children) and the IC card&apos;s (fare_media_type 2), and the cells the
    adult&apos;s cash fares where the feed has no fare_attributes.txt.
  - ticket numbers (fare sections): a row with pickup_type 1 and the last row
    hand out no ticket. The first row where passengers board starts ticket 1; a later one
    starts the next ticket unless its fare to every later row equals the fare
    from the current ticket&apos;s first row (a missing fare counts as a value of its
    own). --per-stop gives every boarding row but the last a ticket of its
    own. A trip of 51 to 150 tickets writes its count into the profile
    N.route.json (tickets), and columns 51 to 150 hold the fares of tickets 51
    to 150 (the board turns through them fifty at a time); a trip that needs
    more than 150 tickets is refused.
  - fare cells: at row r, ticket k&apos;s column is 0 before ticket k is handed out,
    the trip&apos;s lowest fare at the row that hands it out, then the fare from
    that row to row r (0 where the feed has no rule, with one warning for
    each cause).
    TicketNo is the ticket handed out at the row (0 where none); the columns
    past the last ticket are 0.
  - broadcast data (CP932, &quot;text,StepFlag,SoundFlag&quot; a line): an opening
    announcement (sound 2), then &quot;次は、…です。&quot; for every row from the second,
    &quot;次は、終点、…です。&quot; for the last (sound 1, for the last 3), each with
    StepFlag 1 so that the tape&apos;s 送り also steps the board. A loop (its last
    stop its first) is announced by its trip_headsign when it has one. Stops are spoken by
    their ja-Hrkt reading from translations.txt (either form: trans_id,lang,
    translation or table_name,field_name,language,translation,record_id,
    field_value), else by their name.
  A name or reading that code page 932 cannot hold, or that holds a control
  character, is reported and refused; so is a trip of more than 301 stops.
  On any refusal nothing is written and the status is 1; warnings (such as a
  pair of stops without a fare) are printed and the files are written.
</source>
        <translation>
運賃データファイルは 1 系統を収めます。停留所ごとに、その名前、そこで発行する整理券番号と
データ 150 列です。1～50 列は、バスがその停留所にいるときに運賃表示器の 50 コマに表示する
運賃です（-1 はそのままコマに渡します）。系統番号がファイル名になります。系統 00123 は
123.hy3 を読みます。

CSV の形式: 見出し行 &quot;name,ticket,1,2,...,150&quot; の後に、バスが停まる順に停留所ごとに 1 行。
コンマ、引用符、改行を含む名前は引用符で囲みます（中の引用符は &quot;&quot;）。行の末尾で省いた列は
0、空の欄も 0 です。数はすべて -32768～32767 の整数です。名前はコードページ 932
（Windows-31J）で保存できるものに限ります。停留所は 301 までです。

from-csv は、CSV に問題があるときや停留所が 1 つもないとき（空のファイル。系統には停留所が
1 つ以上必要です）は何も書き込みません。問題ごとに行と列を示し、終了ステータス 1 で終わります。
書き込みに失敗したとき（ディスクがいっぱい、読み取り専用のファイル）は理由を示し、以前の
ファイルはそのまま残します。正しいファイルなら、to-csv の後に from-csv を行うと同じバイト列に
戻ります。コードページ 932 で 1 文字に 2 つのコードがある場合（髙の 0xFBFC と 0xEEE0 など）は
どちらも読み、from-csv は Windows と同じ方を書きます。check は、もう一方を使っている場所を
示します。

check は問題（レコード数が 0、負の数または 301 を超える、ファイルがレコード数より短い、
コードページ 932 でない名前）を見つけると終了ステータス 1 で終わります。注意（末尾の余分な
バイト、重複する文字のもう一方のコード）では変わりません。系統のプロファイル N.route.json が
50 より多い整理券の数を持つときは、1 列目からその数の列までが運賃です。データ送りの音を決める列
（--step-sound-column N。指定しなければデモの 150）がその中にあると、check は警告します。

gtfs は GTFS フィード（GTFS-JP、標準的なバス情報フォーマット）を読みます。.txt ファイルの
フォルダーか、それをまとめた .zip です。stops.txt、routes.txt、trips.txt、stop_times.txt が
必要で、fare_attributes.txt、fare_rules.txt、translations.txt はあれば使います。ほかのファイルと
列は無視します。ファイルは UTF-8 の CSV です（バイトオーダーマーク、CR LF、引用符で囲んだ欄は
使えます。列の順序は自由です）。フィードの問題は、ファイル、行、列とともに報告します。使えない
任意のファイル（見出しかレコードが壊れている）は省き、それなしで変換がどうなるかを警告 1 件で
示します。欄の数が見出しと違うレコードは報告し、欄が足りないものは使いません。1 MB を超える
レコードや、展開すると 1 GiB を超える zip の項目があると、フィードを読み込みません。

  --list は便ごとに 1 行を、系統、便の順に並べて表示します:
    trip_id、route_id、系統名、行き先、始発の発車時刻、
    &quot;始発の停留所 → 終点の停留所&quot;、&quot;N stops&quot;（タブ区切り）
  --route ROUTE_ID はその系統の便だけを一覧します。
  便のないフィードでは理由を示し、終了ステータス 1 で終わります。

  --trip TRIP_ID --route-number N -o FOLDER は N.hy3 と Ntp.csv を FOLDER に書きます（N は
  集中操作盤の系統の読み方で、00012 なら 12.hy3 を書きます）:
  - 行: 便の stop_times を stop_sequence の順に（2 回停まる停留所は 2 行）、名前は stops.txt
    から。301 まで。
  - 運賃: 行 a から行 r までは、便の系統の運賃規則のうち origin_id が a の停留所のゾーン、
    destination_id が r の停留所のゾーンのものの運賃です（停留所のゾーンは zone_id、なければ
    stop_id）。route_id のない規則は、系統に規則がないときに使います。空の origin_id や
    destination_id はどのゾーンにも合います。1 組に複数の運賃があるとき（運賃の種別）は最も
    安いものを使い、警告でそれを示します。--fare-id ID[,ID...] は指定した運賃だけを使います。
    --child-fare-id ID[,ID...] は小児運賃の運賃を指定します（枠には使わず、N.route.json に書きます）。
    運賃は 10 進の数です。currency_type が JPY でない運賃があると、その便は変換しません。
    GTFS Fares v2（fare_products.txt と rider_categories.txt、fare_media.txt。fare_leg_rules.txt と
    stop_areas.txt で区間に当てます）があれば、小児運賃（小児・こどもの利用者区分）と IC カード運賃
    （fare_media_type 2）をプロファイルに書き、fare_attributes.txt のないフィードでは大人の現金運賃を
    運賃表示に入れます。
  - 整理券番号（運賃区間）: pickup_type 1 の行と最後の行は整理券を発行しません。乗車できる
    最初の行が整理券 1 を始めます。それ以降の行は、その行から後のすべての行への運賃が、いまの
    整理券の最初の行からの運賃と同じでなければ、次の整理券を始めます（運賃がないことも 1 つの
    値として比べます）。--per-stop は、最後を除く乗車できるすべての行に整理券を 1 つずつ
    発行します。整理券が 51～150 の便は、その数をプロファイル N.route.json（tickets）に書き、
    51～150 列に整理券 51～150 の運賃を入れます（運賃表示器は 50 ずつめくって表示します）。整理券が
    150 を超える便は変換しません。
  - 運賃表示: 行 r で、整理券 k の列は、整理券 k を発行する前は 0、発行する行では便の最も
    安い運賃、その後はその行から行 r までの運賃です（フィードに規則がないところは 0 で、原因
    ごとに警告 1 件）。TicketNo はその行で発行する整理券です（なければ 0）。最後の整理券より後の列は 0 です。
  - 放送用データ（CP932、1 行に &quot;text,StepFlag,SoundFlag&quot;）: 始めの放送（サウンド 2）、2 行目
    からの各行に「次は、…です。」、最後の行に「次は、終点、…です。」（サウンド 1、最後は 3）。
    どれも StepFlag 1 なので、音合の送りで運賃表示器も進みます。循環する便（終点が始発と同じ）
    は、trip_headsign があればそれで案内します。停留所は translations.txt の ja-Hrkt の読み
    （trans_id,lang,translation と table_name,field_name,language,translation,record_id,
    field_value のどちらの形でも）で、なければ名前で読み上げます。
  コードページ 932 で保存できない名前や読み、制御文字を含むものは報告して変換しません。301 を
  超える停留所の便も同じです。変換しないときは何も書き込まず、終了ステータスは 1 です。警告
  （運賃のない停留所の組など）は表示し、ファイルは書き込みます。
</translation>
    </message>
    <message>
        <source>%1: no stops; a route needs at least one stop</source>
        <translation>%1: 停留所がありません。系統には停留所が 1 つ以上必要です</translation>
    </message>
    <message>
        <source>note: %1 cannot be read as a route profile (%2); the simulator loads the route with 50 tickets</source>
        <translation>注意: %1 は系統のプロファイルとして読めません（%2）。シミュレーターは整理券 50 番までとして系統を読みます</translation>
    </message>
    <message>
        <source>%1 tickets (%2): columns 1 to %1 are their fares</source>
        <translation>整理券 %1 番まで（%2）: 1～%1 列はその運賃です</translation>
    </message>
    <message>
        <source>warning: every column is a fare, so none is left for the step sound (column %1); let every step play one sound</source>
        <translation>警告: すべての列が運賃なので、データ送りの音を決める列（%1 列目）が残っていません。送りのたびに同じ音を鳴らす設定にしてください</translation>
    </message>
    <message>
        <source>warning: the step-sound column %1 is one of the fares; put the step-sound numbers in a column from %2 to 150 and choose it in the options</source>
        <translation>警告: データ送りの音を決める %1 列目は運賃の列です。音の番号を %2～150 列目のどれかに入れ、オプションでその列を選んでください</translation>
    </message>
    <message>
        <source>check: --step-sound-column takes a column from 1 to 150, not %1</source>
        <translation>check: --step-sound-column には 1～150 の列を指定します（%1 ではなく）</translation>
    </message>
    <message>
        <source>check: give FILE.hy3 [--step-sound-column N]</source>
        <translation>check: FILE.hy3 [--step-sound-column N] を指定してください</translation>
    </message>
</context>
</TS>
