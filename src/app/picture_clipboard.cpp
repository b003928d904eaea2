/*
 * Packs a picture and its written files into clipboard data for a copy. Reads back a picture to
 * paste only when the data carries both the PELTOGRAPH marker and a non-null image.
 */
#include "app/picture_clipboard.h"

#include "export/clipboard_list.h"

#include <QList>
#include <QMimeData>
#include <QUrl>

std::unique_ptr<QMimeData> PictureMimeData(const QImage& picture, const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    data->setImageData(picture);
    data->setData(kPeltoListFormat, PeltoListData(paths));
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    // The same paths as file URLs for file managers.
    data->setUrls(urls);
    return data;
}

std::optional<QImage> PastedPicture(const QMimeData* data)
{
    if (!data || !data->hasFormat(kPeltoGraphFormat) || !data->hasImage())
        return std::nullopt;
    QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        return std::nullopt;
    return image;
}
