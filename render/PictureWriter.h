#pragma once
// Picture files of the graph: BMP (24-bit) and PNG through Qt, JPEG through
// libjpeg-turbo, SVG and PDF from the drawing calls (VectorPicture.h). The
// picture is encoded in memory, then written through the
// program's atomic writer, so that a failed or interrupted write leaves no
// half-written picture under the chosen name and no link is followed.

#include <QImage>
#include <optional>
#include <string>

#include "base/AtomicWrite.h"
#include "VectorPicture.h"

namespace qv {

enum class PictureFormat { Bmp, Png, Jpeg, Svg, Pdf };

// SVG and PDF are written from the drawing calls, the others from the pixels.
constexpr bool isVectorFormat(PictureFormat f) { return f == PictureFormat::Svg || f == PictureFormat::Pdf; }

// By the name's ending in any letter case: .bmp, .png, .jpg, .jpeg, .svg or .pdf.
std::optional<PictureFormat> pictureFormatForName(const std::string& fileName);

// False with the system's reason when the file cannot be written.
bool writePicture(const QImage& image, const std::string& path, PictureFormat format, AtomicWriter& writer,
                  std::string& reason);
// The same for SVG and PDF.
bool writePicture(const VectorPicture& picture, const std::string& path, PictureFormat format, AtomicWriter& writer,
                  std::string& reason);

}  // namespace qv
