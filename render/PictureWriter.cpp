/*
 * Turns a picture into the bytes of one file format and hands them to the caller's AtomicWriter.
 * There are two ways in, one from a QImage's pixels and one from recorded drawing calls, and each
 * refuses the other's formats, so callers choose between them by isVectorFormat. A refusal or a
 * failed encoding sets reason and returns before writeFile is called. From writeFile on, the
 * result and the reason are the writer's.
 */
#include "PictureWriter.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <algorithm>
#include <vector>

#include "JpegEncoder.h"
#include "base/AsciiCase.h"

namespace qv {

std::optional<PictureFormat> pictureFormatForName(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    const auto slash = fileName.rfind('/');
    // A dot counts only after the last slash: "out.v2/plot" has no ending. For "plot." the ending
    // is the empty text, which matches no format below.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    const std::string ending = asciiLowered(std::string_view(fileName).substr(dot + 1));
    if (ending == "bmp") return PictureFormat::Bmp;
    if (ending == "png") return PictureFormat::Png;
    if (ending == "jpg" || ending == "jpeg") return PictureFormat::Jpeg;
    if (ending == "svg") return PictureFormat::Svg;
    if (ending == "pdf") return PictureFormat::Pdf;
    return std::nullopt;
}

bool writePicture(const QImage& image, const std::string& path, PictureFormat format, AtomicWriter& writer,
                  std::string& reason) {
    if (isVectorFormat(format)) {
        reason = "an SVG or PDF file is written from the drawing, not from pixels";
        return false;
    }
    // The picture is encoded before anything touches the disk.
    QByteArray bytes;
    if (format == PictureFormat::Jpeg) {
        std::vector<unsigned char> jpeg;
        if (!encodeJpeg(image, jpeg, reason)) return false;
        // The bytes are copied, since the vector ends with this block while the view given to
        // writeFile needs them later.
        bytes = QByteArray(reinterpret_cast<const char*>(jpeg.data()), static_cast<qsizetype>(jpeg.size()));
    } else {
        // The BMP writer turns 32-bit RGB into 24-bit pixels; PNG keeps 8-bit RGB.
        QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // This writer hides the AtomicWriter parameter inside the block; after the block the name
        // means the parameter again.
        QImageWriter writer(&buffer, format == PictureFormat::Bmp ? "bmp" : "png");
        if (!writer.write(rgb)) {
            reason = writer.errorString().toStdString();
            return false;
        }
    }

    return writer.writeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), reason);
}

bool writePicture(const VectorPicture& picture, const std::string& path, PictureFormat format, AtomicWriter& writer,
                  std::string& reason) {
    if (!isVectorFormat(format)) {
        reason = "a raster picture is written from its pixels";
        return false;
    }
    // Refused before encoding, because a recorder that was never resized, or was given a negative
    // size, holds a picture of size 0.
    if (picture.width <= 0 || picture.height <= 0) {
        reason = "the picture is empty";
        return false;
    }
    const QByteArray bytes = format == PictureFormat::Svg ? svgBytes(picture) : pdfBytes(picture);
    if (bytes.isEmpty()) {
        reason = "the drawing could not be encoded";
        return false;
    }
    return writer.writeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), reason);
}

}  // namespace qv
