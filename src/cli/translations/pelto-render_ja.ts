<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CliText</name>
    <message>
        <source>no such document</source>
        <translation>そのドキュメントはありません</translation>
    </message>
    <message>
        <source>is a folder, not a document</source>
        <translation>フォルダーです。ドキュメントではありません</translation>
    </message>
    <message>
        <source>is not an ordinary file, not a document</source>
        <translation>通常のファイルではありません。ドキュメントではありません</translation>
    </message>
    <message>
        <source>the days of %1 could not be computed</source>
        <translation>%1 年の日を計算できませんでした</translation>
    </message>
    <message>
        <source>the moon phases of %1-%2 could not be computed</source>
        <translation>%1-%2 の月の満ち欠けを計算できませんでした</translation>
    </message>
    <message>
        <source>standard output: %1</source>
        <translation>標準出力: %1</translation>
    </message>
    <message>
        <source>the file exists; --force replaces it</source>
        <translation>ファイルがあります。--force を付けると置き換えます</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a list command</source>
        <translation>&apos;%1&apos; は一覧のコマンドではありません</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 から %2</translation>
    </message>
    <message>
        <source> (the %1 calendar&apos;s years; --calendar %2 takes %3)</source>
        <translation>（%1 の暦の年です。--calendar %2 では %3 です）</translation>
    </message>
    <message>
        <source> (the %1 calendar&apos;s years)</source>
        <translation>（%1 の暦の年です）</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a year from %2, not &apos;%3&apos;%4</source>
        <translation>&apos;%1&apos; は %2 までの年です。&apos;%3&apos; ではありません%4</translation>
    </message>
    <message>
        <source>&apos;%1&apos; wants a date YYYY-MM-DD from %2, not &apos;%3&apos;%4</source>
        <translation>&apos;%1&apos; は %2 年までの日付 YYYY-MM-DD です。&apos;%3&apos; ではありません%4</translation>
    </message>
    <message>
        <source>&apos;--type&apos; is month, year, week or schedule, not &apos;%1&apos;</source>
        <translation>&apos;--type&apos; は month、year、week、schedule のどれかです。&apos;%1&apos; ではありません</translation>
    </message>
    <message>
        <source>&apos;--format&apos; is text, tsv, csv or json, not &apos;%1&apos;</source>
        <translation>&apos;--format&apos; は text、tsv、csv、json のどれかです。&apos;%1&apos; ではありません</translation>
    </message>
    <message>
        <source>&apos;--format&apos; is bmp, png or pdf, not &apos;%1&apos;</source>
        <translation>&apos;--format&apos; は bmp、png、pdf のどれかです。&apos;%1&apos; ではありません</translation>
    </message>
    <message>
        <source>&apos;--dpi&apos; is a resolution from %1 to %2 dots per inch, not &apos;%3&apos;</source>
        <translation>&apos;--dpi&apos; は %1 から %2 ドット毎インチの解像度です。&apos;%3&apos; ではありません</translation>
    </message>
    <message>
        <source>&apos;--week-start&apos; is monday or sunday, not &apos;%1&apos;</source>
        <translation>&apos;--week-start&apos; は monday か sunday です。&apos;%1&apos; ではありません</translation>
    </message>
    <message>
        <source>&apos;--calendar&apos; is table or precise, not &apos;%1&apos;</source>
        <translation>&apos;--calendar&apos; は table か precise です。&apos;%1&apos; ではありません</translation>
    </message>
    <message>
        <source>&apos;--base&apos; is a file name start without &apos;/&apos;, not &apos;%1&apos;</source>
        <translation>&apos;--base&apos; は &apos;/&apos; を含まないファイル名の始まりです。&apos;%1&apos; ではありません</translation>
    </message>
    <message>
        <source>&apos;--month&apos; is a month from 1 to 12, not &apos;%1&apos;</source>
        <translation>&apos;--month&apos; は 1 から 12 までの月です。&apos;%1&apos; ではありません</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>&apos;%1&apos; というオプションはありません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; takes no value</source>
        <translation>&apos;%1&apos; には値を付けません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; needs a value</source>
        <translation>&apos;%1&apos; には値が必要です</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>&apos;%1&apos; というコマンドはありません</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>余分な引数 &apos;%1&apos; があります</translation>
    </message>
    <message>
        <source>&apos;%1&apos; before the command; the command comes first</source>
        <translation>&apos;%1&apos; がコマンドの前にあります。コマンドを先に書いてください</translation>
    </message>
    <message>
        <source>&apos;%1&apos; does not apply to &apos;%2&apos;</source>
        <translation>&apos;%1&apos; は &apos;%2&apos; には使えません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; given twice</source>
        <translation>&apos;%1&apos; が二度指定されています</translation>
    </message>
    <message>
        <source>&apos;%1&apos; and &apos;%2&apos; say the same thing; give one of them</source>
        <translation>&apos;%1&apos; と &apos;%2&apos; は同じことを指定します。どちらか一つにしてください</translation>
    </message>
    <message>
        <source>&apos;--years&apos; runs from the first year to the last, A-B, not &apos;%1&apos;</source>
        <translation>&apos;--years&apos; は最初の年から最後の年まで A-B です。&apos;%1&apos; ではありません</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>コマンドがありません</translation>
    </message>
    <message>
        <source>&apos;picture&apos; needs the output file: -o FILE</source>
        <translation>&apos;picture&apos; には出力するファイルが必要です: -o FILE</translation>
    </message>
    <message>
        <source>&apos;-o&apos; names the one file of a pdf series (--format pdf); pictures go to --dir</source>
        <translation>&apos;-o&apos; は PDF の連続画像（--format pdf）の一つのファイルの名前です。画像は --dir に書き出されます</translation>
    </message>
    <message>
        <source>&apos;-o&apos; names the pdf file itself; it takes no --dir or --base</source>
        <translation>&apos;-o&apos; は PDF ファイルそのものの名前です。--dir や --base とは一緒に使えません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; needs --year Y</source>
        <translation>&apos;%1&apos; には --year Y が必要です</translation>
    </message>
    <message>
        <source>the old calendar of %1 could not be computed</source>
        <translation>%1 年の旧暦を計算できませんでした</translation>
    </message>
    <message>
        <source>&apos;--with&apos; takes rokuyo and lunar, separated by commas, not &apos;%1&apos;</source>
        <translation>&apos;--with&apos; には rokuyo と lunar をコンマで区切って指定します。&apos;%1&apos; ではありません</translation>
    </message>
    <message>
        <source>&apos;--with&apos; adds to the readable lists; the columns of --raw and --format tsv stay as they were</source>
        <translation>&apos;--with&apos; は読むための一覧に行を加えます。--raw と --format tsv の列は変わりません</translation>
    </message>
    <message>
        <source>&apos;ics&apos; needs --year Y or --years A-B</source>
        <translation>&apos;ics&apos; には --year Y か --years A-B が必要です</translation>
    </message>
    <message>
        <source>&apos;moons&apos; needs --year Y and --month M</source>
        <translation>&apos;moons&apos; には --year Y と --month M が必要です</translation>
    </message>
    <message>
        <source>&apos;init&apos; needs the document file to write (- for standard output)</source>
        <translation>&apos;init&apos; には書き出すドキュメントのファイルが必要です（- で標準出力）</translation>
    </message>
    <message>
        <source>&apos;init&apos; needs a document file name, not &apos;&apos;</source>
        <translation>&apos;init&apos; にはドキュメントのファイル名が必要です。&apos;&apos; ではありません</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: pictures are written as bmp, png or pdf, not &apos;%2&apos;; say which with --format</source>
        <translation>&apos;%1&apos;: 画像は bmp、png、pdf のどれかで書き出します。&apos;%2&apos; ではありません。--format で指定してください</translation>
    </message>
    <message>
        <source>&apos;--dpi&apos; is for bmp and png pictures; a pdf is drawn at the printer&apos;s resolution</source>
        <translation>&apos;--dpi&apos; は bmp と png の画像のためのものです。PDF はプリンターの解像度で描きます</translation>
    </message>
    <message>
        <source>Try &apos;%1&apos; for more information.</source>
        <translation>詳しくは &apos;%1&apos; を見てください。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; draws no picture</source>
        <translation>&apos;%1&apos; は画像を描きません</translation>
    </message>
    <message>
        <source>cannot find %1 beside the program or in %2; it draws the pictures</source>
        <translation>画像を描く %1 が、プログラムと同じフォルダーにも %2 にも見つかりません</translation>
    </message>
    <message>
        <source>standard output is a terminal; redirect it to a file or a pipe, or give --force</source>
        <translation>標準出力が端末です。ファイルかパイプにリダイレクトするか、--force を付けてください</translation>
    </message>
    <message>
        <source>&apos;--ics&apos; given more than %1 times</source>
        <translation>&apos;--ics&apos; は %1 回までです</translation>
    </message>
    <message>
        <source>&apos;import&apos; needs the iCalendar file to read</source>
        <translation>&apos;import&apos; には読み込む iCalendar ファイルが必要です</translation>
    </message>
    <message>
        <source>&apos;import&apos; needs the document to add to: --doc DOC</source>
        <translation>&apos;import&apos; には予定を加えるドキュメントが必要です: --doc DOC</translation>
    </message>
    <message>
        <source>&apos;--years&apos; reads at most %1 years at once, not %2</source>
        <translation>&apos;--years&apos; で一度に読める年は %1 年までです（%2 年ではなく）</translation>
    </message>
</context>
<context>
    <name>TKOutput</name>
    <message>
        <source>there is no picture to write</source>
        <translation>書き出す画像がありません</translation>
    </message>
    <message>
        <source>the picture could not be encoded</source>
        <translation>画像を符号化できませんでした</translation>
    </message>
    <message>
        <source>a pdf is drawn from the document, not from a picture</source>
        <translation>PDF は画像からではなく文書から描きます</translation>
    </message>
</context>
<context>
    <name>TKPictureDpi</name>
    <message>
        <source>%1 dots per inch is outside %2 to %3</source>
        <translation>%1 ドット毎インチは %2 から %3 の範囲の外です</translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels is too large (at most %3 a side and %4 million in all); choose fewer dots per inch</source>
        <translation>%1 x %2 ピクセルの画像は大きすぎます（一辺 %3 ピクセル、全体で %4 百万ピクセルまで）。解像度を下げてください</translation>
    </message>
    <message>
        <source>there is not enough memory for %1 x %2 pixels</source>
        <translation>%1 x %2 ピクセルの画像のためのメモリーが足りません</translation>
    </message>
</context>
</TS>
