#pragma once
// The last document the user opened or saved, remembered between runs so
// that a start without an argument opens it again. It is kept in the
// user's configuration folder (XDG: $XDG_CONFIG_HOME/pelto/last-document)
// as the bytes of its absolute name, so that a name that is not UTF-8
// survives.

#include <QByteArray>
#include <QString>

// The file that holds the name.
QString LastDocumentFile();

// The remembered name; empty when nothing is remembered (or the file cannot
// be read).
QByteArray RememberedDocument();

// Remembers name (made absolute against the current folder). A failure is
// only reported by the result: the program works on without it.
bool RememberDocument(const QByteArray& name);

// name made absolute against the current folder, byte for byte.
QByteArray AbsoluteFileName(const QByteArray& name);
