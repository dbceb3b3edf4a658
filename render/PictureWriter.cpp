#include "PictureWriter.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <algorithm>
#include <cctype>
#include <vector>

#include "JpegEncoder.h"

namespace qv {

std::optional<PictureFormat> pictureFormatForName(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    const auto slash = fileName.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    std::string ending = fileName.substr(dot + 1);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (ending == "bmp") return PictureFormat::Bmp;
    if (ending == "png") return PictureFormat::Png;
    if (ending == "jpg" || ending == "jpeg") return PictureFormat::Jpeg;
    return std::nullopt;
}

bool writePicture(const QImage& image, const std::string& path, PictureFormat format, AtomicWriter& writer,
                  std::string& reason) {
    // The picture is encoded before anything touches the disk.
    QByteArray bytes;
    if (format == PictureFormat::Jpeg) {
        std::vector<unsigned char> jpeg;
        if (!encodeJpeg(image, jpeg, reason)) return false;
        bytes = QByteArray(reinterpret_cast<const char*>(jpeg.data()), static_cast<qsizetype>(jpeg.size()));
    } else {
        // The BMP writer turns 32-bit RGB into 24-bit pixels; PNG keeps 8-bit RGB.
        QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format == PictureFormat::Bmp ? "bmp" : "png");
        if (!writer.write(rgb)) {
            reason = writer.errorString().toStdString();
            return false;
        }
    }

    return writer.writeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), reason);
}

}  // namespace qv
