#pragma once
// The "PELTOLIST" clipboard data that tells other programs which picture
// files a copy command has just written.

#include <QByteArray>
#include <QStringList>

// UTF-16LE text: each path followed by CR LF, then a 16-bit zero; the
// block is 2 x (number of characters) + 4 bytes, the bytes after the text
// all zero.
QByteArray PeltoListData(const QStringList& paths);
