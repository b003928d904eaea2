#pragma once
// The clipboard data of the picture commands: the picture as an image, the
// files just written as "PELTOLIST" (UTF-16LE paths, each with CR LF) and,
// for file managers, as a text/uri-list of the same files. Another program
// marks a picture it wants pasted with "PELTOGRAPH".

#include <QImage>
#include <QStringList>

#include <memory>
#include <optional>

class QMimeData;

inline const QString kPeltoListFormat = QStringLiteral("PELTOLIST");
inline const QString kPeltoGraphFormat = QStringLiteral("PELTOGRAPH");
inline const QString kUriListFormat = QStringLiteral("text/uri-list");

// The three formats for a copy of picture and the files at paths.
std::unique_ptr<QMimeData> PictureMimeData(const QImage& picture, const QStringList& paths);

// The picture to paste: the clipboard's image when the data also holds
// "PELTOGRAPH" (whose text is not used); nothing otherwise.
std::optional<QImage> PastedPicture(const QMimeData* data);
