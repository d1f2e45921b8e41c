# Gives a manual page made by help2man from a program's Japanese help the Japanese section
# headings a Japanese manual has (help2man translates them only under an installed
# Japanese locale, which a build machine need not have). -DPAGE=file
file(READ ${PAGE} text)
foreach(pair
    "NAME|名前" "SYNOPSIS|書式" "DESCRIPTION|説明" "OPTIONS|オプション" "FILES|ファイル"
    "EXAMPLES|例" "EXIT STATUS|終了ステータス" "SEE ALSO|関連項目" "REPORTING BUGS|バグ報告"
    "COPYRIGHT|著作権" "AUTHOR|著者")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 english)
  list(GET pair 1 japanese)
  string(REPLACE "\n.SH ${english}\n" "\n.SH ${japanese}\n" text "${text}")
  string(REPLACE "\n.SH \"${english}\"\n" "\n.SH ${japanese}\n" text "${text}")
endforeach()
string(REPLACE "\"User Commands\"" "\"ユーザーコマンド\"" text "${text}")
file(WRITE ${PAGE} "${text}")
