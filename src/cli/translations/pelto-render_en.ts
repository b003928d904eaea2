<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>TKIni</name>
    <message>
        <source>ファイルが途中で切れています。最後の完全な行まで読み込みました。</source>
        <translation>the file ends in the middle of a line; it was read up to its last whole line</translation>
    </message>
    <message>
        <source>ファイルを読み込めません。
%1
%2</source>
        <translation>cannot read the file;
%1
%2</translation>
    </message>
    <message>
        <source>テキストファイルではありません。</source>
        <translation>it is not a text file</translation>
    </message>
    <message>
        <source>行が多すぎます（%1 行まで読み込めます）。</source>
        <translation>it has too many lines (at most %1 can be read)</translation>
    </message>
    <message>
        <source>%1 行目に改行文字が含まれています。</source>
        <translation>line %1 holds a line break of its own</translation>
    </message>
    <message>
        <source>ファイルではなくフォルダーです。</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>通常のファイルではありません。</source>
        <translation>it is not an ordinary file</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%1 バイトまで読み込めます）。</source>
        <translation>it is too large (at most %1 bytes can be read)</translation>
    </message>
</context>
</TS>
