<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="書き込みあり">
        <source></source>
        <translation>Edited</translation>
    </message>
    <message id="経過時間%1秒">
        <source></source>
        <translation>Time %1 s</translation>
    </message>
    <message id="仮定数%1">
        <source></source>
        <translation>Tries %1</translation>
    </message>
    <message id="ロード">
        <source></source>
        <translation>Load</translation>
    </message>
    <message id="表示">
        <source></source>
        <translation>Show</translation>
    </message>
    <message id="詳細">
        <source></source>
        <translation>Details</translation>
    </message>
    <message id="仮定法の回数上限">
        <source></source>
        <translation>Assumption limit</translation>
    </message>
    <message id="セーブ">
        <source></source>
        <translation>Save</translation>
    </message>
    <message id="中断">
        <source></source>
        <translation>Stop</translation>
    </message>
    <message id="解析">
        <source></source>
        <translation>Solve</translation>
    </message>
    <message id="空白, %1">
        <source></source>
        <translation>space, %1</translation>
    </message>
    <message id="長すぎます (%1 の盤面のファイルは %2 バイトです)">
        <source></source>
        <translation>it is too long (a file of a %1 board has %2 bytes)</translation>
    </message>
    <message id="%1 行あり、%2 行のはずです">
        <source></source>
        <translation>it has %1 lines, where %2 are expected</translation>
    </message>
    <message id="%1 行あり、先頭行と色の行を含めて %2 行のはずです">
        <source></source>
        <translation>it has %1 lines, where %2 are expected with the first line and the colour lines</translation>
    </message>
    <message id="%1 行あり、先頭行を含めて %2 行のはずです">
        <source></source>
        <translation>it has %1 lines, where %2 are expected with the first line</translation>
    </message>
    <message id="%1 行あり、色の行を含めて %2 行のはずです">
        <source></source>
        <translation>it has %1 lines, where %2 are expected with the colour lines</translation>
    </message>
    <message id="先頭行が %1 文字あり、%2 文字のはずです">
        <source></source>
        <translation>its first line has %1 characters, where %2 are expected</translation>
    </message>
    <message id="先頭行の %1 文字目の%2は使えません (%3)">
        <source></source>
        <translation>character %1 of its first line, %2, cannot be used (%3)</translation>
    </message>
    <message id="色の %1 行目が %2 文字あり、%3 文字のはずです">
        <source></source>
        <translation>colour line %1 has %2 characters, where %3 are expected</translation>
    </message>
    <message id="%1 行目が %2 文字あり、%3 文字のはずです">
        <source></source>
        <translation>line %1 has %2 characters, where %3 are expected</translation>
    </message>
    <message id="色の %1 行 %2 列の%3は色に使えません (%4)">
        <source></source>
        <translation>the %3 at row %1, column %2 of the colour lines is no colour (%4)</translation>
    </message>
    <message id="%1 行 %2 列の%3は数字に使えません (%4)">
        <source></source>
        <translation>the %3 at row %1, column %2 is no value (%4)</translation>
    </message>
    <message id="ファイル %1 は %2x%2 の盤面ではありません: %3">
        <source></source>
        <translation>The file %1 is no %2x%2 board: %3</translation>
    </message>
    <message id="中断しました。続きから解析するには「ロード」で %1 を読み込み、「解析」を押してください">
        <source></source>
        <translation>Stopped. To go on from here, load %1 with Load, then press Solve</translation>
    </message>
    <message id="中断しました。中断ファイルを書けなかったので、次の「解析」は最初から解析します">
        <source></source>
        <translation>Stopped. The break file could not be written, so the next Solve starts from the beginning</translation>
    </message>
    <message id="中断しました。続きは残らないので、次の「解析」は最初から解析します">
        <source></source>
        <translation>Stopped. Nothing is kept to go on from, so the next Solve starts from the beginning</translation>
    </message>
    <message id="解が上限の数に達したので止めました。次の「解析」は最初から解析します（上限は「仮定法の回数上限」で変えられます）">
        <source></source>
        <translation>Stopped at the limit of solutions. The next Solve starts from the beginning (the Assumption limit box sets the limit)</translation>
    </message>
    <message id="解が %1 個見つかったので止めました。それより先は探せません。次の「解析」は最初から解析します">
        <source></source>
        <translation>Stopped after %1 solutions were found; no more can be looked for. The next Solve starts from the beginning</translation>
    </message>
    <message id="解析を途中で止めました。次の「解析」は最初から解析します">
        <source></source>
        <translation>The analysis stopped on its way. The next Solve starts from the beginning</translation>
    </message>
    <message id="1～9、a～%1">
        <source></source>
        <translation>1 to 9, a to %1</translation>
    </message>
    <message id="1～9">
        <source></source>
        <translation>1 to 9</translation>
    </message>
    <message id="「%1」は入力できません（入力は %2、空白にするのは 0 . Space Delete）">
        <source></source>
        <translation>%1 cannot be typed (values are %2; 0 . Space Delete empty a cell)</translation>
    </message>
    <message id="保存しました：%1、%2（%3）">
        <source></source>
        <translation>Saved: %1, %2 (%3)</translation>
    </message>
    <message id="空白">
        <source></source>
        <translation>Blank</translation>
    </message>
    <message id="クリア">
        <source></source>
        <translation>Clear</translation>
    </message>
    <message id="赤色はＮＧ：青はＯＫ">
        <source></source>
        <translation>Red: NG, blue: OK</translation>
    </message>
    <message id="青はＯＫ">
        <source></source>
        <translation>Blue: OK</translation>
    </message>
    <message id="上限は0から9999の整数です">
        <source></source>
        <translation>Limit: 0 to 9999</translation>
    </message>
    <message id="仮定法%1回目">
        <source></source>
        <translation>Solution %1</translation>
    </message>
    <message id="数字0">
        <source></source>
        <translation>Digit 0</translation>
    </message>
    <message id="無地">
        <source></source>
        <translation>Plain</translation>
    </message>
    <message id="通常">
        <source></source>
        <translation>Normal</translation>
    </message>
    <message id="ﾂｰﾄﾝｶﾗｰ">
        <source></source>
        <translation>Two-tone</translation>
    </message>
    <message id="ジグザグ">
        <source></source>
        <translation>Jigsaw</translation>
    </message>
    <message id="偶数奇数">
        <source></source>
        <translation>Even/odd</translation>
    </message>
    <message id="ﾌﾙｶﾗｰ">
        <source></source>
        <translation>Full col.</translation>
    </message>
    <message id="斜め有り">
        <source></source>
        <translation>Diagonal</translation>
    </message>
    <message id="入力の際">
        <source></source>
        <translation>On input</translation>
    </message>
    <message id="背景色を上書き">
        <source></source>
        <translation>Paint colour</translation>
    </message>
    <message id="数字を上書き">
        <source></source>
        <translation>Write digit</translation>
    </message>
    <message id="黄緑">
        <source></source>
        <translation>Lime</translation>
    </message>
    <message id="緑">
        <source></source>
        <translation>Grn</translation>
    </message>
    <message id="水">
        <source></source>
        <translation>Aqua</translation>
    </message>
    <message id="紫">
        <source></source>
        <translation>Purp</translation>
    </message>
    <message id="桃">
        <source></source>
        <translation>Pink</translation>
    </message>
    <message id="赤">
        <source></source>
        <translation>Red</translation>
    </message>
    <message id="橙">
        <source></source>
        <translation>Orng</translation>
    </message>
    <message id="黄">
        <source></source>
        <translation>Yel</translation>
    </message>
    <message id="灰">
        <source></source>
        <translation>Grey</translation>
    </message>
    <message id="ジャンル">
        <source></source>
        <translation>Genre</translation>
    </message>
    <message id="空">
        <source></source>
        <translation>Sky</translation>
    </message>
    <message id="青">
        <source></source>
        <translation>Blue</translation>
    </message>
    <message id="赤紫">
        <source></source>
        <translation>Mag</translation>
    </message>
    <message id="紅">
        <source></source>
        <translation>Crim</translation>
    </message>
    <message id="（注意）初期設定が通常ナンプレに%1なっています">
        <source></source>
        <translation>(Note) The start-up setting is%1a plain sudoku</translation>
    </message>
    <message id="数独解析ソフト「カラーぬえら」 ver. 1.11">
        <source></source>
        <translation>Sudoku analyser &quot;Colour Nuera&quot; ver. 1.11</translation>
    </message>
    <message id="数独解析ソフト「カラーぬえら十二」 ver. 1.12">
        <source></source>
        <translation>Sudoku analyser &quot;Colour Nuera 12&quot; ver. 1.12</translation>
    </message>
    <message id="縦%1行目・黄緑が４つないです">
        <source></source>
        <translation>Row %1 needs 4 lime</translation>
    </message>
    <message id="横%1行目・黄緑が４つないです">
        <source></source>
        <translation>Column %1 needs 4 lime</translation>
    </message>
    <message id="３ｘ３有り">
        <source></source>
        <translation>3x3 box</translation>
    </message>
    <message id="黄緑が0か9でないです">
        <source></source>
        <translation>Lime: not 0 or 9</translation>
    </message>
    <message id="緑色が0か9でないです">
        <source></source>
        <translation>Green: not 0 or 9</translation>
    </message>
    <message id="水色が0か9でないです">
        <source></source>
        <translation>Aqua: not 0 or 9</translation>
    </message>
    <message id="紫色が0か9でないです">
        <source></source>
        <translation>Purple: not 0 or 9</translation>
    </message>
    <message id="桃色が0か9でないです">
        <source></source>
        <translation>Pink: not 0 or 9</translation>
    </message>
    <message id="赤色が0か9でないです">
        <source></source>
        <translation>Red: not 0 or 9</translation>
    </message>
    <message id="橙色が0か9でないです">
        <source></source>
        <translation>Orange: not 0 or 9</translation>
    </message>
    <message id="黄色が0か9でないです">
        <source></source>
        <translation>Yellow: not 0 or 9</translation>
    </message>
    <message id="灰色が0か9でないです">
        <source></source>
        <translation>Grey: not 0 or 9</translation>
    </message>
    <message id="縦%1行目・黄緑が%2つないです">
        <source></source>
        <translation>Row %1 needs %2 lime</translation>
    </message>
    <message id="横%1行目・黄緑が%2つないです">
        <source></source>
        <translation>Column %1 needs %2 lime</translation>
    </message>
    <message id="4x3有り">
        <source></source>
        <translation>4x3 box</translation>
    </message>
    <message id="赤色が0か12でないです">
        <source></source>
        <translation>Red: not 0 or 12</translation>
    </message>
    <message id="橙色が0か12でないです">
        <source></source>
        <translation>Orange: not 0 or 12</translation>
    </message>
    <message id="黄色が0か12でないです">
        <source></source>
        <translation>Yellow: not 0 or 12</translation>
    </message>
    <message id="黄緑が0か12でないです">
        <source></source>
        <translation>Lime: not 0 or 12</translation>
    </message>
    <message id="緑色が0か12でないです">
        <source></source>
        <translation>Green: not 0 or 12</translation>
    </message>
    <message id="水色が0か12でないです">
        <source></source>
        <translation>Aqua: not 0 or 12</translation>
    </message>
    <message id="空色が0か12でないです">
        <source></source>
        <translation>Sky: not 0 or 12</translation>
    </message>
    <message id="青色が0か12でないです">
        <source></source>
        <translation>Blue: not 0 or 12</translation>
    </message>
    <message id="紫色が0か12でないです">
        <source></source>
        <translation>Purple: not 0 or 12</translation>
    </message>
    <message id="赤紫が0か12でないです">
        <source></source>
        <translation>Magenta: not 0 or 12</translation>
    </message>
    <message id="紅色が0か12でないです">
        <source></source>
        <translation>Crimson: not 0 or 12</translation>
    </message>
    <message id="灰色が0か12でないです">
        <source></source>
        <translation>Grey: not 0 or 12</translation>
    </message>
    <message id="赤色はＮＧ：青・緑はＯＫ">
        <source></source>
        <translation>Red: NG, blue/green: OK</translation>
    </message>
    <message id="先頭のバイト「%1」はジャンル番号 1 から 5 のどれでもありません">
        <source></source>
        <translation>The first byte &quot;%1&quot; is none of the genre numbers 1 to 5</translation>
    </message>
    <message id="先頭のバイト 0x%1 はジャンル番号 1 から 5 のどれでもありません">
        <source></source>
        <translation>The first byte 0x%1 is none of the genre numbers 1 to 5</translation>
    </message>
    <message id="ファイル %1 は開けません: %2">
        <source></source>
        <translation>Cannot open file %1: %2</translation>
    </message>
    <message id="ファイル %1 を作成できません: %2">
        <source></source>
        <translation>Cannot create file %1: %2</translation>
    </message>
    <message id="バイト 0x%1 ">
        <source></source>
        <translation>byte 0x%1</translation>
    </message>
    <message id="制御文字 U+%1 ">
        <source></source>
        <translation>control character U+%1</translation>
    </message>
    <message id="「%1」">
        <source></source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message id="文字列が長すぎます: 盤面の文字列は %1 バイトまでです">
        <source></source>
        <translation>The text is too long: a board&apos;s text has at most %1 bytes</translation>
    </message>
    <message id="%1 文字">
        <source></source>
        <translation>%1 characters</translation>
    </message>
    <message id="先頭行の %1">
        <source></source>
        <translation>the first line&apos;s %1</translation>
    </message>
    <message id="色の行">
        <source></source>
        <translation>the colour line</translation>
    </message>
    <message id="%1と色の行">
        <source></source>
        <translation>%1 and the colour line</translation>
    </message>
    <message id="%1を含めて %2">
        <source></source>
        <translation>%2 with %1</translation>
    </message>
    <message id="先頭行と合わせて %1">
        <source></source>
        <translation>%1 with the first line</translation>
    </message>
    <message id="色の行と合わせて %1">
        <source></source>
        <translation>%1 with the colour line</translation>
    </message>
    <message id="%1、%2">
        <source></source>
        <translation>%1, %2</translation>
    </message>
    <message id="文字列は %1x%1 の盤面ではありません: 空白と枠のほかに %2 文字あり、%3のはずです">
        <source></source>
        <translation>The text is no %1x%1 board: it has %2 characters besides spaces and frames, where %3 are expected</translation>
    </message>
    <message id="文字列は %1x%1 の盤面ではありません: 空白と枠のほかに %2 文字あり、%3 (%4) のはずです">
        <source></source>
        <translation>The text is no %1x%1 board: it has %2 characters besides spaces and frames, where %3 (or %4) are expected</translation>
    </message>
    <message id="文字列の先頭行の %1 文字目の%2は使えません (%3)">
        <source></source>
        <translation>Character %1 of the text&apos;s first line, %2, cannot be used (%3)</translation>
    </message>
    <message id="文字列の色の行の %1 行 %2 列の%3は色に使えません (%4)">
        <source></source>
        <translation>The %3 at row %1, column %2 of the text&apos;s colour line is no colour (%4)</translation>
    </message>
    <message id="文字列の %1 行 %2 列の%3は数字に使えません (%4)">
        <source></source>
        <translation>The %3 at row %1, column %2 of the text is no value (%4)</translation>
    </message>
    <message id="ファイルまたはフォルダがありません">
        <source></source>
        <translation>No such file or directory</translation>
    </message>
    <message id="アクセスが許可されていません">
        <source></source>
        <translation>Permission denied</translation>
    </message>
    <message id="操作が許可されていません">
        <source></source>
        <translation>Operation not permitted</translation>
    </message>
    <message id="ディスクに空きがありません">
        <source></source>
        <translation>No space left on device</translation>
    </message>
    <message id="ディスクの割り当てを超えました">
        <source></source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message id="読み出し専用のファイルシステムです">
        <source></source>
        <translation>Read-only file system</translation>
    </message>
    <message id="フォルダです">
        <source></source>
        <translation>Is a directory</translation>
    </message>
    <message id="フォルダではありません">
        <source></source>
        <translation>Not a directory</translation>
    </message>
    <message id="ファイルがすでにあります">
        <source></source>
        <translation>File exists</translation>
    </message>
    <message id="名前が長すぎます">
        <source></source>
        <translation>File name too long</translation>
    </message>
    <message id="入出力のエラーです">
        <source></source>
        <translation>Input/output error</translation>
    </message>
    <message id="ファイルが大きすぎます">
        <source></source>
        <translation>File too large</translation>
    </message>
    <message id="開いているファイルが多すぎます">
        <source></source>
        <translation>Too many open files</translation>
    </message>
    <message id="シンボリックリンクが多すぎます">
        <source></source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message id="メモリが足りません">
        <source></source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message id="引数が正しくありません">
        <source></source>
        <translation>Invalid argument</translation>
    </message>
    <message id="システムのエラー %1">
        <source></source>
        <translation>System error %1</translation>
    </message>
    <message id="数独解析ソフト「ぬえら」 ver. 1.16">
        <source></source>
        <translation>Sudoku analyser &quot;Nuera&quot; ver. 1.16</translation>
    </message>
    <message id="かんぺき">
        <source></source>
        <translation>Perfect</translation>
    </message>
    <message id="仮定法で完璧">
        <source></source>
        <translation>Perfect (trial)</translation>
    </message>
    <message id="ばっど">
        <source></source>
        <translation>Bad</translation>
    </message>
    <message id="青色が答えです">
        <source></source>
        <translation>Blue is the answer</translation>
    </message>
    <message id="多数解の為打ち切り">
        <source></source>
        <translation>Many solutions</translation>
    </message>
    <message id="仮定数">
        <source></source>
        <translation>Tries</translation>
    </message>
    <message id="判定できませんでした">
        <source></source>
        <translation>Undecided</translation>
    </message>
    <message id="解がありません（%1秒）">
        <source></source>
        <translation>No solution (%1 s)</translation>
    </message>
    <message id="唯一解です（%1秒）">
        <source></source>
        <translation>One solution (%1 s)</translation>
    </message>
    <message id="解が%1つ以上あります（%2秒）">
        <source></source>
        <translation>%1 or more solutions (%2 s)</translation>
    </message>
    <message id="解が%1つあります（%2秒）">
        <source></source>
        <translation>%1 solutions (%2 s)</translation>
    </message>
    <message id="仮定が多すぎるため打ち切り">
        <source></source>
        <translation>Too many tries</translation>
    </message>
    <message id="仮定するマスがないため打ち切り">
        <source></source>
        <translation>No cell to try</translation>
    </message>
    <message id="候補フラグ %1">
        <source></source>
        <translation>candidate flag %1</translation>
    </message>
    <message id="保存した候補フラグ %1">
        <source></source>
        <translation>saved candidate flag %1</translation>
    </message>
    <message id="空き値 %1">
        <source></source>
        <translation>open value %1</translation>
    </message>
    <message id="基本の層">
        <source></source>
        <translation>base layer</translation>
    </message>
    <message id="チェックポイントの層">
        <source></source>
        <translation>checkpoint layer</translation>
    </message>
    <message id="初期値の層">
        <source></source>
        <translation>given layer</translation>
    </message>
    <message id="除外数">
        <source></source>
        <translation>exclusion count</translation>
    </message>
    <message id="答えの層">
        <source></source>
        <translation>answer layer</translation>
    </message>
    <message id="作業の層">
        <source></source>
        <translation>working layer</translation>
    </message>
    <message id="入力の層">
        <source></source>
        <translation>entry layer</translation>
    </message>
    <message id="%1 行 %2 列">
        <source></source>
        <translation>row %1, column %2</translation>
    </message>
    <message id="%1の %3 が %2 ですが、問題の初期値は %4 です">
        <source></source>
        <translation>its %1 holds %2 at %3, where the puzzle gives %4</translation>
    </message>
    <message id="探索の盤面の %2 に初期値 %1 がありません">
        <source></source>
        <translation>the board of its search lacks the given %1 at %2</translation>
    </message>
    <message id="初期値のマス">
        <source></source>
        <translation>a given</translation>
    </message>
    <message id="探索が埋めたマス">
        <source></source>
        <translation>a cell its search had filled</translation>
    </message>
    <message id="前の項目が仮定したマス">
        <source></source>
        <translation>a cell an earlier entry assumes</translation>
    </message>
    <message id="スタックの項目 %1 (%2) が%3 (%4) を仮定しています">
        <source></source>
        <translation>stack entry %1 (%2) assumes %3 at %4</translation>
    </message>
    <message id="数字の前でファイルが終わっています">
        <source></source>
        <translation>the file ends before its numbers</translation>
    </message>
    <message id="%1が整数ではありません">
        <source></source>
        <translation>its %1 is not an integer</translation>
    </message>
    <message id="%1 %2 が %3..%4 の外です">
        <source></source>
        <translation>its %1 %2 is outside %3..%4</translation>
    </message>
    <message id="この盤面の中断ファイルより短いファイルです">
        <source></source>
        <translation>the file is shorter than a break file of this board</translation>
    </message>
    <message id="%1の %3 が %2 です">
        <source></source>
        <translation>its %1 holds %2 at %3</translation>
    </message>
    <message id="スタックの先頭">
        <source></source>
        <translation>stack top</translation>
    </message>
    <message id="長さがスタックの位置 %1 個のこの盤面の中断ファイルと合いません">
        <source></source>
        <translation>its length does not match a break file of this board with %1 stack positions</translation>
    </message>
    <message id="スタックの位置 %1">
        <source></source>
        <translation>stack position %1</translation>
    </message>
    <message id="スタックの項目 %1 (%2) は盤面のマスと値を表していません">
        <source></source>
        <translation>its stack entry %1 (%2) names no cell and value of the board</translation>
    </message>
    <message id="変更フラグ">
        <source></source>
        <translation>changed flag</translation>
    </message>
    <message id="解の数">
        <source></source>
        <translation>solution count</translation>
    </message>
    <message id="経過秒数">
        <source></source>
        <translation>elapsed seconds</translation>
    </message>
    <message id="変更フラグ 1 は 0 でも 2 でもありません">
        <source></source>
        <translation>its changed flag 1 is neither 0 nor 2</translation>
    </message>
    <message id="初期値の層の %2 が %1 ですが、問題では %3 です">
        <source></source>
        <translation>its given layer holds %1 at %2, where its puzzle holds %3</translation>
    </message>
    <message id="%1の %3 が %2 ですが、斜めありの問題の第一段階では %4 です">
        <source></source>
        <translation>its %1 holds %2 at %3, where the first phase of its puzzle with the diagonals gives %4</translation>
    </message>
    <message id="%1の %3 が %2 ですが、問題の第一段階では %4 です">
        <source></source>
        <translation>its %1 holds %2 at %3, where the first phase of its puzzle gives %4</translation>
    </message>
    <message id="最初のスタックの項目 (%1) は %2 を仮定していますが、斜めありの問題の探索は %3 から始まります">
        <source></source>
        <translation>its first stack entry (%1) assumes %2, where the search of its puzzle with the diagonals begins at %3</translation>
    </message>
    <message id="最初のスタックの項目 (%1) は %2 を仮定していますが、問題の探索は %3 から始まります">
        <source></source>
        <translation>its first stack entry (%1) assumes %2, where the search of its puzzle begins at %3</translation>
    </message>
    <message id="スタックの項目 %1 (%2) は斜めありのルールのユニットで %4 の %3 と重なります">
        <source></source>
        <translation>its stack entry %1 (%2) repeats the %3 at %4 in a unit of its rules with the diagonals</translation>
    </message>
    <message id="スタックの項目 %1 (%2) はルールのユニットで %4 の %3 と重なります">
        <source></source>
        <translation>its stack entry %1 (%2) repeats the %3 at %4 in a unit of its rules</translation>
    </message>
    <message id="数えた一つの解は斜めありの問題の答えではありません">
        <source></source>
        <translation>its one solution counted is no answer of its puzzle with the diagonals</translation>
    </message>
    <message id="数えた一つの解は問題の答えではありません">
        <source></source>
        <translation>its one solution counted is no answer of its puzzle</translation>
    </message>
    <message id="斜めのオプションのバイト「%1」が層と合いません: 探索は斜めなしで行われました">
        <source></source>
        <translation>its diagonal option byte &quot;%1&quot; does not fit its layers: its search was made without the diagonals</translation>
    </message>
    <message id="斜めのオプションのバイト「%1」が層と合いません: 探索は斜めありで行われました">
        <source></source>
        <translation>its diagonal option byte &quot;%1&quot; does not fit its layers: its search was made with the diagonals</translation>
    </message>
    <message id="解析ソフトを終了します">
        <source></source>
        <translation>The analyser closes</translation>
    </message>
    <message id="数独解析ソフト「ぬえら十五」 ver. 1.00">
        <source></source>
        <translation>Sudoku analyser &quot;Nuera 15&quot; ver. 1.00</translation>
    </message>
    <message id="数独解析ソフト「ぬえら十六」 ver. 1.10">
        <source></source>
        <translation>Sudoku analyser &quot;Nuera 16&quot; ver. 1.10</translation>
    </message>
    <message id="数独解析ソフト「ぬえら二五」 ver. 1.11">
        <source></source>
        <translation>Sudoku analyser &quot;Nuera 25&quot; ver. 1.11</translation>
    </message>
    <message id="数独解析ソフト「ぬえら二八」 ver. 1.11">
        <source></source>
        <translation>Sudoku analyser &quot;Nuera 28&quot; ver. 1.11</translation>
    </message>
    <message id="斜め有りを変えたので、読み込んだ中断ファイルの続きではなく最初から解析します">
        <source></source>
        <translation>The diagonals were changed, so the analysis starts afresh instead of going on with the loaded break file</translation>
    </message>
    <message id="ファイル %1 は中断ファイルとして読めません: %2">
        <source></source>
        <translation>File %1 cannot be read as a break file: %2</translation>
    </message>
    <message id="読み込みました：%1（%2）">
        <source></source>
        <translation>Loaded: %1 (%2)</translation>
    </message>
    <message id="元に戻す">
        <source></source>
        <translation>Undo</translation>
    </message>
    <message id="やり直す">
        <source></source>
        <translation>Redo</translation>
    </message>
    <message id="保存しました：%1（%2）">
        <source></source>
        <translation>Saved: %1 (%2)</translation>
    </message>
    <message id="名前を変えました：%1（%2）">
        <source></source>
        <translation>Renamed: %1 (%2)</translation>
    </message>
    <message id="解を比べる F5">
        <source></source>
        <translation>Compare F5</translation>
    </message>
    <message id="提案を置く F6">
        <source></source>
        <translation>Place F6</translation>
    </message>
    <message id="不要な数字 F7">
        <source></source>
        <translation>Redundant F7</translation>
    </message>
    <message id="提案の%1個を置きました">
        <source></source>
        <translation>Placed %1 proposals</translation>
    </message>
    <message id="置けなかったマスがあります（上書きの設定）">
        <source></source>
        <translation>Some not placed (overwrite settings)</translation>
    </message>
    <message id="不要な数字は唯一解の問題で探せます">
        <source></source>
        <translation>Redundant givens need one solution</translation>
    </message>
    <message id="%1　%2">
        <source></source>
        <translation>%1  %2</translation>
    </message>
    <message id="違うマス %1">
        <source></source>
        <translation>Differ %1</translation>
    </message>
    <message id="解%1を表示">
        <source></source>
        <translation>Solution %1</translation>
    </message>
    <message id="提案 %1">
        <source></source>
        <translation>Proposals %1</translation>
    </message>
    <message id="提案 %1（最小かは時間切れ）">
        <source></source>
        <translation>Proposals %1 (not all checked as needed: timed out)</translation>
    </message>
    <message id="提案は時間切れ">
        <source></source>
        <translation>Proposals timed out</translation>
    </message>
    <message id="提案を計算中">
        <source></source>
        <translation>Computing proposals</translation>
    </message>
    <message id="違うマスは時間切れ">
        <source></source>
        <translation>Differ timed out</translation>
    </message>
    <message id="疑わしい数字 %1">
        <source></source>
        <translation>Suspects %1</translation>
    </message>
    <message id="疑わしい数字 %1（うち%2つを消すと唯一解）">
        <source></source>
        <translation>Suspects %1 (%2 unique if removed)</translation>
    </message>
    <message id="矛盾の調べは時間切れ">
        <source></source>
        <translation>Conflicts timed out</translation>
    </message>
    <message id="矛盾する数字の組 %1（最小かは時間切れ）">
        <source></source>
        <translation>Conflicting %1 (not all checked as needed: timed out)</translation>
    </message>
    <message id="矛盾する数字の組 %1">
        <source></source>
        <translation>Conflicting %1</translation>
    </message>
    <message id="数字を消しても解はありません">
        <source></source>
        <translation>No solution with a given removed</translation>
    </message>
    <message id="不要な数字はありません">
        <source></source>
        <translation>No redundant givens</translation>
    </message>
    <message id="不要な数字 %1">
        <source></source>
        <translation>Redundant %1</translation>
    </message>
    <message id="不要な数字は時間切れ">
        <source></source>
        <translation>Redundant timed out</translation>
    </message>
    <message id="計算中">
        <source></source>
        <translation>Computing</translation>
    </message>
    <message id="ana9x9's limit box (仮定法の回数上限)">
        <source></source>
        <translation>ana9x9&apos;s limit box (the assumption limit)</translation>
    </message>
    <message id="large boards: 中断 after the K-th consistency check, which writes a break file">
        <source></source>
        <translation>large boards: stop after the K-th consistency check, which writes a break file</translation>
    </message>
    <message id="中断 once a line's run and exact verdict took S seconds">
        <source></source>
        <translation>stop once a line&apos;s run and exact verdict took S seconds</translation>
    </message>
    <message id="FIFO で、普通のファイルではありません">
        <source></source>
        <translation>Is a FIFO, not a regular file</translation>
    </message>
    <message id="ソケットで、普通のファイルではありません">
        <source></source>
        <translation>Is a socket, not a regular file</translation>
    </message>
    <message id="デバイスで、普通のファイルではありません">
        <source></source>
        <translation>Is a device, not a regular file</translation>
    </message>
    <message id="普通のファイルではありません">
        <source></source>
        <translation>Not a regular file</translation>
    </message>
</context>
</TS>
