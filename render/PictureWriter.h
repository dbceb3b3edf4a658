#pragma once
// Picture files of the graph: BMP (24-bit) and PNG through Qt, JPEG through
// libjpeg-turbo. The picture is encoded in memory, then written through the
// program's atomic writer, so that a failed or interrupted write leaves no
// half-written picture under the chosen name and no link is followed.

#include <QImage>
#include <optional>
#include <string>

#include "base/AtomicWrite.h"

namespace qv {

enum class PictureFormat { Bmp, Png, Jpeg };

// By the name's ending in any letter case: .bmp, .png, .jpg or .jpeg.
std::optional<PictureFormat> pictureFormatForName(const std::string& fileName);

// False with the system's reason when the file cannot be written.
bool writePicture(const QImage& image, const std::string& path, PictureFormat format, AtomicWriter& writer,
                  std::string& reason);

}  // namespace qv
