#pragma once
// Picture files of the graph: BMP (24-bit) and PNG through Qt, JPEG through
// libjpeg-turbo. A file is written beside its target and renamed over it, so
// that a failed or interrupted write leaves no half-written picture under the
// chosen name.

#include <QImage>
#include <optional>
#include <string>

namespace qv {

enum class PictureFormat { Bmp, Png, Jpeg };

// By the name's ending in any letter case: .bmp, .png, .jpg or .jpeg.
std::optional<PictureFormat> pictureFormatForName(const std::string& fileName);

// False with the system's reason when the file cannot be written.
bool writePicture(const QImage& image, const std::string& path, PictureFormat format, std::string& reason);

}  // namespace qv
